#pragma once
// ChartTimeScale: the chart's time axis as one item: the line under the plot, a tick and a
// grid line at each of its evenly spaced times, and each time's label centred under its tick.
// A label's text is kept laid out while its time shows the same text, so a range that moves
// with the data lays out only the labels it changed, and never the chart.

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QPen>
#include <QStaticText>
#include <QString>
#include <QTransform>
#include <vector>

namespace kiv::chart {

class ChartTimeScale : public QGraphicsItem {
public:
    ChartTimeScale(QGraphicsItem* parent, int ticks, const QString& format);

    void setLook(const QPen& line, const QPen& grid, const QFont& font, const QColor& textColour);
    // The room the ticks and labels take under the plot.
    int height() const { return height_; }
    // The plot's rectangle and the times it spans (milliseconds since the epoch).
    void place(const QRectF& plot, double from, double to);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override;

private:
    struct Label {
        bool named = false;
        qint64 shown = 0;  // the time its text shows
        QString text;
        QStaticText laidOut;
    };

    // How far the label reaches from its tick, either way.
    static double reachOf(const Label& label);

    const int ticks_;
    const QString format_;
    const bool milliseconds_;  // the format shows milliseconds
    QPen line_;
    QPen grid_;
    QFont font_;
    QTransform layout_;  // the labels are laid out for: the last paint's
    QColor textColour_;
    int height_ = 0;
    double reach_ = 0;  // the widest label's reach so far, which the bounds hold
    QRectF plot_;
    double from_ = 0;
    double to_ = 0;
    std::vector<Label> labels_;  // one a tick, left to right
};

}  // namespace kiv::chart
