#pragma once
// ChartWidget: the chart component's Qt widget: one line series per trace on a time axis, one
// value axis per unit, a legend with each trace's live value, autoscale, zoom (wheel, drag a
// band with the left button) and pan (drag with the right or middle button), a double-click to
// follow the data again, and a cross-hair read-out of the time and values under the pointer.
// The series, hidden, give the value axes their traces; the legend and the time axis are the
// widget's own items (Qt's lay the whole chart out again for each new value and time range); the
// decimated lines are painted by one item over the plot area as polylines (a Qt Charts line
// series strokes its whole path anew for its shape on every change, which costs far more than
// painting it).

#include <QMargins>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <QtCharts/QChartView>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiv.chart/valueformat.h"

class QGraphicsLineItem;
class QGraphicsSimpleTextItem;

namespace QtCharts {
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
}  // namespace QtCharts

namespace kiv::chart {

class ChartLegend;
class ChartTimeScale;
class PointWindow;

// One drawn field: its legend label, the unit its value axis is shared by and the number
// format its values show in, as a bound text takes it ("%.1f", "%.1f%%"; any other text, or
// none: two decimals, ValueFormat).
struct TraceLook {
    QString label;
    QString unit;
    std::wstring format;
};

class ChartWidget : public QtCharts::QChartView {
    Q_OBJECT

public:
    explicit ChartWidget(QWidget* parent = nullptr);

    // New series and axes for the traces, in order; nothing drawn yet.
    void setTraces(const std::vector<TraceLook>& traces);
    int traceCount() const { return static_cast<int>(traces_.size()); }
    // Draws the windows (x: milliseconds since the epoch), one per trace in order.
    void draw(const std::vector<const PointWindow*>& windows);
    // Hidden until shown again, drawing nothing meanwhile (as a hidden widget on a host does).
    void holdHidden();
    // Following the data, the time axis shows the span up to the newest point; 0: from the
    // oldest point on. From the next drawing on.
    void setTimeSpan(double milliseconds);
    double timeSpan() const { return timeSpan_; }
    // Autoscale again: the time axis follows the data.
    void follow();
    bool isFollowing() const { return following_; }
    // The time range shown, in milliseconds since the epoch.
    double shownFrom() const { return from_; }
    double shownTo() const { return to_; }
    // The cross-hair's read-out at a point of the widget: the time, then each trace's value
    // there (PointWindow::valueAt), none for a trace without one (before its first point,
    // inside one of its gaps, after the time its next point is due); empty outside the plot
    // area.
    QString readoutAt(const QPoint& position) const;
    // The points drawn for a trace (x: milliseconds since the epoch), as the last drawing
    // decimated them; empty for a trace without points or out of range.
    const QVector<QPointF>& drawnPoints(int trace) const;
    // The legend's text of a trace: its label and live value ("label: value unit"). Invokable,
    // as drawnTimes, for a host that finds the widget by its Qt class only.
    Q_INVOKABLE QString legendText(int trace) const;
    // The drawn points' times.
    Q_INVOKABLE QVariantList drawnTimes(int trace) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    class PlotItem;
    friend class PlotItem;

    struct Trace {
        TraceLook look;
        ValueFormat format;  // of look.format
        QtCharts::QLineSeries* series = nullptr;
        QtCharts::QValueAxis* axis = nullptr;
        QVector<QPointF> drawn;
        // The indexes into `drawn` that start a new line after a gap (PointWindow::lineStarts).
        std::vector<int> starts;
        // The range of the values shown, as valueRange found it for the window, revision and
        // range below.
        bool ranged = false;
        double low = 0;
        double high = 0;
        // What `drawn` was decimated from: the same window at the same revision over the same
        // range and columns gives the same drawing; columns 0: not decimated since the range
        // was found.
        const PointWindow* window = nullptr;
        std::uint64_t revision = 0;
        double from = 0;
        double to = 0;
        int columns = 0;
        // The value the legend shows for the trace, when it shows one.
        bool valued = false;
        double value = 0;
    };

    void removeTraces();
    void showRange(double from, double to);
    void scaleValues();
    void redraw();
    // Lays the legend out across the chart and keeps the room it takes above the plot, and the
    // time scale's under it.
    void placeLegend();
    void settleLayout();
    int plotColumns() const;
    double timeAt(const QPoint& position) const;
    void moveCrossHair(const QPoint& position);

    QtCharts::QDateTimeAxis* timeAxis_ = nullptr;
    std::vector<Trace> traces_;
    std::map<QString, QtCharts::QValueAxis*> unitAxes_;
    std::vector<const PointWindow*> windows_;
    // Changes whenever a trace's drawn points or the traces change.
    std::uint64_t drawnGeneration_ = 0;
    int drawnColumns_ = 0;  // the pixel columns of the last drawing
    bool following_ = true;
    double timeSpan_ = 0;  // milliseconds, 0: all
    // Drawn while hidden on a host: the series' lines and legend are laid out again once shown
    // (the chart's layout is the costly part of a draw).
    bool stale_ = false;
    bool held_ = false;     // hidden by holdHidden and not shown since
    bool scaling_ = false;  // a redraw is setting the value axes' ranges
    double from_ = 0;
    double to_ = 0;
    bool panning_ = false;
    QPoint panFrom_;
    PlotItem* plot_ = nullptr;
    ChartLegend* legend_ = nullptr;
    ChartTimeScale* timeScale_ = nullptr;
    QMargins chartMargins_;  // the chart's margins without the legend and the time scale
    QGraphicsLineItem* crossLine_ = nullptr;
    QGraphicsSimpleTextItem* crossText_ = nullptr;
};

}  // namespace kiv::chart
