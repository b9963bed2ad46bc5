#include "kiv.chart/chartwidget.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGradient>
#include <QGraphicsItem>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>
#include <QtCharts/QChart>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLegend>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>
#include <algorithm>
#include <cmath>

#include "kiv.chart/chartlegend.h"
#include "kiv.chart/charttimescale.h"
#include "kiv.chart/opaquecopy.h"
#include "kiv.chart/pointwindow.h"

namespace kiv::chart {

using namespace QtCharts;

namespace {

// A value as the legend and read-out show it, its unit after it.
QString valueText(double value, const ValueFormat& format, const QString& unit) {
    QString text = format.text(value);
    if (!unit.isEmpty()) text += QLatin1Char(' ') + unit;
    return text;
}

// The brush itself, or the one colour of a linear gradient whose stops are all that opaque
// colour: in the view's own paint (not antialiased) it paints the same pixels, which the raster
// engine otherwise works out pixel by pixel (the chart's themed background, a gradient of white
// to white, was most of a drawing's paint). A radial gradient may leave part of a shape
// unpainted, so it stays as it is.
QBrush solidWhereUniform(const QBrush& brush) {
    const QGradient* gradient = brush.gradient();
    if (gradient == nullptr || gradient->type() != QGradient::LinearGradient) return brush;
    const QColor colour = gradient->stops().front().second;
    if (colour.alpha() != 255) return brush;
    for (const QGradientStop& stop : gradient->stops()) {
        if (stop.second != colour) return brush;
    }
    return QBrush(colour);
}

QString timeText(double milliseconds) {
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(milliseconds))
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

}  // namespace

// Paints every trace's drawn points over the plot area, mapped through the time axis' range
// and the trace's value axis, in the pen the chart's theme gave the trace's series. What it
// painted twice alike is kept as an image of the plot area and copied from then on, so that a
// repaint of an unchanged chart (a redraw of the same points, the cross-hair moving over it)
// does not stroke its lines again. An image of only opaque and clear pixels (opaque pens
// without antialiasing) goes straight into a painter's raster image (opaquecopy.h): a blend
// costs the more the more of the plot the lines partly cover, the copy hardly so.
class ChartWidget::PlotItem : public QGraphicsItem {
public:
    PlotItem(ChartWidget& owner, QGraphicsItem* parent) : QGraphicsItem(parent), owner_(owner) {}
    void placed(const QRectF& area) {
        prepareGeometryChange();
        area_ = area;
    }
    QRectF boundingRect() const override { return area_; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override {
        if (area_.isEmpty() || !(owner_.to_ - owner_.from_ > 0)) return;
        lookNow(now_);
        const bool copyable = copiesExactly(*painter, now_);
        const bool seen = now_ == lastLook_;
        if (!seen) lastLook_ = now_;
        if (!copyable || (!seen && !(layerValid_ && now_ == layerLook_))) {
            paintTraces(*painter);
            return;
        }
        if (!layerValid_ || !(now_ == layerLook_)) paintLayer(*painter);
        if (layerOpaqueOrClear_ && copyIntoDevice(*painter)) return;
        painter->save();
        painter->setClipRect(area_);
        painter->drawImage(layerOrigin(), layer_);
        painter->restore();
    }

private:
    // What the painted pixels depend on.
    struct Look {
        std::uint64_t generation = 0;
        double from = 0;
        double to = 0;
        QRectF area;
        std::vector<double> ranges;  // each trace's value axis, lowest then highest
        std::vector<QPen> pens;
        bool operator==(const Look& other) const {
            return generation == other.generation && from == other.from && to == other.to &&
                   area == other.area && ranges == other.ranges && pens == other.pens;
        }
    };

    // Into a kept look, whose lists keep their room from paint to paint.
    void lookNow(Look& look) const {
        look.ranges.clear();
        look.pens.clear();
        look.generation = owner_.drawnGeneration_;
        look.from = owner_.from_;
        look.to = owner_.to_;
        look.area = area_;
        for (const Trace& trace : owner_.traces_) {
            look.ranges.push_back(trace.axis->min());
            look.ranges.push_back(trace.axis->max());
            look.pens.push_back(trace.series->pen());
        }
    }

    // A copy of the image gives the very pixels painting would: a raster device moved by whole
    // pixels, opaque pens without antialiasing drawn over what is there.
    static bool copiesExactly(QPainter& painter, const Look& look) {
        const QTransform transform = painter.deviceTransform();
        if (painter.paintEngine() == nullptr ||
            painter.paintEngine()->type() != QPaintEngine::Raster ||
            transform.type() > QTransform::TxTranslate ||
            transform.dx() != std::floor(transform.dx()) ||
            transform.dy() != std::floor(transform.dy()) ||
            painter.testRenderHint(QPainter::Antialiasing) || painter.opacity() != 1.0 ||
            painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
            return false;
        }
        return std::all_of(look.pens.begin(), look.pens.end(),
                           [](const QPen& pen) { return pen.brush().isOpaque(); });
    }

    // Copies the kept image's opaque pixels straight into the painter's image, where the
    // painter would blend them: what its clip to the plot area leaves is already clear in the
    // image, so only the device's own clip (the region a widget repaints) bounds the copy. The
    // pixels of an image another holder shares are left to the painter, so that taking them
    // never moves them away from it.
    bool copyIntoDevice(QPainter& painter) const {
        // A clip of the painter's own (the scene's to a parent's shape) that cuts into the plot
        // is left to the painter: the copy bounds itself by the device's clip alone.
        if (painter.hasClipping() && !painter.clipBoundingRect().contains(area_)) return false;
        QPaintDevice* device = painter.paintEngine()->paintDevice();
        if (device == nullptr || device->devType() != QInternal::Image) return false;
        auto* target = static_cast<QImage*>(device);
        if (!takesOpaqueCopies(*target) || !target->isDetached()) return false;
        const QTransform transform = painter.deviceTransform();
        const QPoint at = (layerOrigin() + QPointF(transform.dx(), transform.dy())).toPoint();
        QRegion within(target->rect());
        const QRegion system = painter.paintEngine()->systemClip();
        if (!system.isEmpty()) within &= system;
        copyOpaquePixels(layer_, *target, at, within);
        return true;
    }

    QPointF layerOrigin() const {
        return QPointF(std::floor(area_.left()), std::floor(area_.top()));
    }

    void paintLayer(QPainter& like) {
        const QPointF origin = layerOrigin();
        const QSize size(static_cast<int>(std::ceil(area_.right()) - origin.x()) + 1,
                         static_cast<int>(std::ceil(area_.bottom()) - origin.y()) + 1);
        if (layer_.size() != size) layer_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        layer_.fill(Qt::transparent);
        QPainter painter(&layer_);
        painter.setRenderHints(like.renderHints());
        painter.translate(-origin);
        paintTraces(painter);
        painter.end();
        layerOpaqueOrClear_ = opaqueOrClear(layer_);
        layerLook_ = now_;
        layerValid_ = true;
    }

    void paintTraces(QPainter& painter) {
        const double span = owner_.to_ - owner_.from_;
        painter.save();
        painter.setClipRect(area_);
        const double xScale = area_.width() / span;
        for (const Trace& trace : owner_.traces_) {
            if (trace.drawn.isEmpty()) continue;
            const double low = trace.axis->min();
            const double high = trace.axis->max();
            if (!(high > low)) continue;
            const double yScale = area_.height() / (high - low);
            QPen pen = trace.series->pen();
            const bool dense = trace.drawn.size() > area_.width();
            if (dense) {
                // More points than pixel columns draw the decimated envelope: a one-pixel
                // cosmetic line, drawn without stroking its outline, through the lowest and
                // highest pixel of each pixel column.
                pen.setWidth(1);
                pen.setCosmetic(true);
            }
            painter.setPen(pen);
            // One line per run of points between gaps.
            const QPointF* points = trace.drawn.constData();
            int begin = 0;
            for (std::size_t run = 0; run <= trace.starts.size(); ++run) {
                const int end = run < trace.starts.size() ? trace.starts[run] : trace.drawn.size();
                if (dense) {
                    envelope(points + begin, points + end, xScale, low, yScale);
                    if (envelope_.size() == 1) {
                        painter.drawPoint(envelope_[0]);
                    } else {
                        painter.drawPolyline(envelope_.constData(), envelope_.size());
                    }
                } else {
                    line_.resize(0);
                    line_.reserve(end - begin);
                    for (const QPointF* p = points + begin; p != points + end; ++p) {
                        if (std::isnan(p->y())) continue;
                        line_.append(QPointF(area_.left() + (p->x() - owner_.from_) * xScale,
                                             area_.bottom() - (p->y() - low) * yScale));
                    }
                    if (line_.size() == 1) {
                        painter.drawPoint(line_[0]);
                    } else {
                        painter.drawPolyline(line_);
                    }
                }
                begin = end;
            }
        }
        painter.restore();
    }

    // The points in pixels, each pixel column's run of points as its two ends, the one nearer
    // to where the run comes in first.
    void envelope(const QPointF* begin, const QPointF* end, double xScale, double low,
                  double yScale) {
        envelope_.resize(0);
        envelope_.reserve(2 * static_cast<int>(area_.width()) + 4);
        bool open = false;
        int column = 0;
        int entry = 0;
        int top = 0;
        int under = 0;
        const auto close = [&] {
            if (!open) return;
            const bool topFirst = std::abs(entry - top) <= std::abs(entry - under);
            envelope_.append(QPoint(column, topFirst ? top : under));
            if (top != under) envelope_.append(QPoint(column, topFirst ? under : top));
        };
        for (const QPointF* at = begin; at != end; ++at) {
            const QPointF& p = *at;
            if (std::isnan(p.y())) continue;
            // Far outside the clip (infinities, a zoomed-in axis) stays in the range of int.
            const double fx = area_.left() + (p.x() - owner_.from_) * xScale;
            const double fy = area_.bottom() - (p.y() - low) * yScale;
            const int x = static_cast<int>(std::floor(std::clamp(fx, -1e6, 1e6)));
            const int y = static_cast<int>(std::lround(std::clamp(fy, -1e6, 1e6)));
            if (open && x == column) {
                top = std::min(top, y);
                under = std::max(under, y);
                continue;
            }
            close();
            open = true;
            column = x;
            entry = top = under = y;
        }
        close();
    }

    ChartWidget& owner_;
    QRectF area_;
    QPolygonF line_;
    QVector<QPoint> envelope_;
    Look now_;       // of this paint
    Look lastLook_;  // of the last paint
    QImage layer_;
    Look layerLook_;
    bool layerValid_ = false;
    bool layerOpaqueOrClear_ = false;  // every pixel of layer_ opaque or clear
};

ChartWidget::ChartWidget(QWidget* parent) : QChartView(new QChart(), parent) {
    setMouseTracking(true);
    setRenderHint(QPainter::Antialiasing, false);
    chart()->setBackgroundBrush(solidWhereUniform(chart()->backgroundBrush()));
    // A live frame changes the plot, the legend and the labels: one rectangle around them
    // repaints at less cost than the region of their many rectangles as a clip.
    setViewportUpdateMode(QGraphicsView::BoundingRectViewportUpdate);
    // The legend is the chart's own item over the top margin: Qt's lays the whole chart out
    // again for each new value it shows.
    chart()->legend()->hide();
    chartMargins_ = chart()->margins();
    legend_ = new ChartLegend(chart());
    legend_->setZValue(6);
    legend_->setLook(chart()->legend()->font(), chart()->legend()->labelColor());
    // Qt's raster engine strokes a one-pixel line many times faster under a rectangular clip
    // than under none or a region: the chart's items (the grid, the axes, the ticks) get the
    // chart's rectangle, which holds them all anyway.
    chart()->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    timeAxis_ = new QDateTimeAxis();
    timeAxis_->setFormat(QStringLiteral("HH:mm:ss"));
    timeAxis_->setTickCount(6);
    chart()->addAxis(timeAxis_, Qt::AlignBottom);
    // The time axis' line, ticks, grid and labels are the chart's own item, in the axis' look:
    // Qt's relabels the axis and lays the chart out again for each range the data moves it to.
    timeScale_ = new ChartTimeScale(chart(), timeAxis_->tickCount(), timeAxis_->format());
    timeScale_->setZValue(4);
    timeScale_->setLook(timeAxis_->linePen(), timeAxis_->gridLinePen(), timeAxis_->labelsFont(),
                        timeAxis_->labelsBrush().color());
    timeAxis_->setVisible(false);
    // The last minute until data comes.
    to_ = static_cast<double>(QDateTime::currentMSecsSinceEpoch());
    from_ = to_ - 60000;
    plot_ = new PlotItem(*this, chart());
    plot_->setZValue(5);
    plot_->placed(chart()->plotArea());
    connect(chart(), &QChart::plotAreaChanged, this, [this](const QRectF& area) {
        plot_->placed(area);
        timeScale_->place(area, from_, to_);
        // A drawing decimated for other pixel columns (the layout follows a drawing whose
        // legend or labels changed) is drawn again for the plot area's; a redraw setting the
        // value axes' ranges decimates for the new area itself.
        if (!stale_ && !scaling_ && plotColumns() != drawnColumns_) redraw();
        plot_->update();
    });
    crossLine_ = new QGraphicsLineItem(chart());
    crossLine_->setPen(QPen(Qt::gray, 1, Qt::DashLine));
    crossLine_->setZValue(10);
    crossLine_->hide();
    crossText_ = new QGraphicsSimpleTextItem(chart());
    crossText_->setZValue(11);
    crossText_->hide();
    placeLegend();
}

void ChartWidget::removeTraces() {
    for (Trace& trace : traces_) {
        chart()->removeSeries(trace.series);
        delete trace.series;
    }
    traces_.clear();
    ++drawnGeneration_;
    for (auto& [unit, axis] : unitAxes_) {
        // Qt deletes a removed axis' items later, from the event loop: hidden, they paint
        // nothing meanwhile under the new axes.
        axis->hide();
        chart()->removeAxis(axis);
        delete axis;
    }
    unitAxes_.clear();
    windows_.clear();
    legend_->setEntries({});
    plot_->update();
}

void ChartWidget::setTraces(const std::vector<TraceLook>& traces) {
    removeTraces();
    for (const TraceLook& look : traces) {
        Trace trace;
        trace.look = look;
        trace.format = ValueFormat(look.format);
        QValueAxis*& axis = unitAxes_[look.unit];
        if (axis == nullptr) {
            axis = new QValueAxis();
            axis->setTitleText(look.unit);
            // The first unit on the left, the others on the right.
            chart()->addAxis(axis, unitAxes_.size() == 1 ? Qt::AlignLeft : Qt::AlignRight);
        }
        trace.axis = axis;
        trace.series = new QLineSeries();
        trace.series->setName(look.label);
        chart()->addSeries(trace.series);
        trace.series->attachAxis(timeAxis_);
        trace.series->attachAxis(axis);
        // The plot item paints the trace: Qt's item for the empty series would only save and
        // restore the painter's state each paint.
        trace.series->setVisible(false);
        traces_.push_back(trace);
    }
    std::vector<QString> labels;
    for (const Trace& trace : traces_) labels.push_back(trace.look.label);
    legend_->setEntries(labels);
    for (std::size_t i = 0; i < traces_.size(); ++i) {
        legend_->setColour(static_cast<int>(i), traces_[i].series->pen().color());
    }
    placeLegend();
    // No trace has a window until the first drawing.
    windows_.assign(traces_.size(), nullptr);
}

void ChartWidget::draw(const std::vector<const PointWindow*>& windows) {
    windows_ = windows;
    windows_.resize(traces_.size(), nullptr);
    if (following_) {
        bool any = false;
        double first = 0;
        double last = 0;
        for (const PointWindow* window : windows_) {
            if (window == nullptr || window->empty()) continue;
            first = any ? std::min(first, window->at(0).x()) : window->at(0).x();
            last = any ? std::max(last, window->last().x()) : window->last().x();
            any = true;
        }
        if (any && timeSpan_ > 0) {
            from_ = last - timeSpan_;
            to_ = last;
        } else if (any) {
            from_ = first;
            to_ = last > first ? last : first + 1000;
        }
    }
    if ((held_ || parentWidget() != nullptr) && !isVisible()) {
        stale_ = true;
        return;
    }
    // Never shown, the chart is laid out to the widget's size rather than its small default,
    // which the legend and the time scale would leave no plot of.
    if (!isVisible() && chart()->size() != QSizeF(size())) chart()->resize(size());
    redraw();
    settleLayout();
}

int ChartWidget::plotColumns() const {
    // The plot area's pixel columns once it is laid out (when the widget shows); the widget's
    // width before.
    const double plotWidth = chart()->plotArea().width();
    return std::max(1, plotWidth >= 1 ? static_cast<int>(std::ceil(plotWidth)) : width());
}

void ChartWidget::redraw() {
    stale_ = false;
    timeScale_->place(chart()->plotArea(), from_, to_);
    // The value ranges come first: the axes' labels for them may move the plot area, and the
    // decimation then takes the pixel columns it settles on, once.
    for (std::size_t i = 0; i < traces_.size(); ++i) {
        const PointWindow* window = windows_[i];
        Trace& trace = traces_[i];
        if (window == nullptr || window->empty()) {
            if (trace.window != nullptr || !trace.drawn.isEmpty()) ++drawnGeneration_;
            trace.window = nullptr;
            trace.ranged = false;
            trace.drawn.clear();
            trace.starts.clear();
            trace.valued = false;
            legend_->setValue(static_cast<int>(i), QString());
            continue;
        }
        if (trace.window != window || trace.revision != window->revision() || trace.from != from_ ||
            trace.to != to_) {
            const PointWindow::Range range = window->valueRange(from_, to_);
            trace.ranged = range.ranged;
            trace.low = range.low;
            trace.high = range.high;
            trace.window = window;
            trace.revision = window->revision();
            trace.from = from_;
            trace.to = to_;
            trace.columns = 0;
        }
        // A value shown already is not formatted again (-0 shows as 0 does).
        const double last = window->last().y();
        if (!trace.valued || !(trace.value == last)) {
            legend_->setValue(static_cast<int>(i), valueText(last, trace.format, trace.look.unit));
            trace.valued = true;
            trace.value = last;
        }
    }
    placeLegend();
    {
        const QScopedValueRollback<bool> scaling(scaling_, true);
        scaleValues();
    }
    const int columns = plotColumns();
    drawnColumns_ = columns;
    for (Trace& trace : traces_) {
        if (trace.window == nullptr || trace.columns == columns) continue;
        trace.drawn = trace.window->decimated(from_, to_, columns);
        trace.starts = trace.window->lineStarts(trace.drawn);
        trace.columns = columns;
        ++drawnGeneration_;
    }
    plot_->update();
}

void ChartWidget::placeLegend() {
    const double height = legend_->place(chartMargins_.top(), chart()->size().width());
    QMargins margins = chartMargins_;
    margins.setTop(chartMargins_.top() + static_cast<int>(std::ceil(height)));
    margins.setBottom(chartMargins_.bottom() + timeScale_->height());
    if (chart()->margins() != margins) chart()->setMargins(margins);
}

void ChartWidget::settleLayout() {
    // The axes' new texts are laid out now rather than after the repaint that follows, which
    // would then be painted again.
    QCoreApplication::sendPostedEvents(chart(), QEvent::LayoutRequest);
}

QString ChartWidget::legendText(int trace) const {
    return legend_->text(trace);
}

QVariantList ChartWidget::drawnTimes(int trace) const {
    QVariantList times;
    for (const QPointF& point : drawnPoints(trace)) times.append(point.x());
    return times;
}

const QVector<QPointF>& ChartWidget::drawnPoints(int trace) const {
    static const QVector<QPointF> none;
    if (trace < 0 || trace >= traceCount()) return none;
    return traces_[static_cast<std::size_t>(trace)].drawn;
}

void ChartWidget::scaleValues() {
    for (auto& [unit, axis] : unitAxes_) {
        bool any = false;
        double low = 0;
        double high = 0;
        for (const Trace& trace : traces_) {
            if (trace.axis != axis || !trace.ranged) continue;
            low = any ? std::min(low, trace.low) : trace.low;
            high = any ? std::max(high, trace.high) : trace.high;
            any = true;
        }
        if (!any) continue;
        const double margin =
            high > low ? (high - low) * 0.05 : std::max(1.0, std::abs(high) * 0.05);
        axis->setRange(low - margin, high + margin);
    }
}

void ChartWidget::setTimeSpan(double milliseconds) {
    timeSpan_ = milliseconds > 0 ? milliseconds : 0;
}

void ChartWidget::follow() {
    following_ = true;
    draw(windows_);
}

void ChartWidget::showRange(double from, double to) {
    if (!(to > from)) return;
    following_ = false;
    from_ = from;
    to_ = to;
    redraw();
    settleLayout();
}

double ChartWidget::timeAt(const QPoint& position) const {
    const QRectF area = chart()->plotArea();
    if (area.width() <= 0) return from_;
    const double share =
        (chart()->mapFromScene(mapToScene(position)).x() - area.left()) / area.width();
    return from_ + share * (to_ - from_);
}

QString ChartWidget::readoutAt(const QPoint& position) const {
    const QPointF at = chart()->mapFromScene(mapToScene(position));
    if (!chart()->plotArea().contains(at) || traces_.empty()) return QString();
    const double time = timeAt(position);
    QString text = timeText(time);
    for (std::size_t i = 0; i < traces_.size(); ++i) {
        double value = 0;
        if (windows_[i] == nullptr || !windows_[i]->valueAt(time, value)) continue;
        text += QLatin1Char('\n') + traces_[i].look.label + QStringLiteral(": ") +
                valueText(value, traces_[i].format, traces_[i].look.unit);
    }
    return text;
}

void ChartWidget::moveCrossHair(const QPoint& position) {
    const QString text = readoutAt(position);
    if (text.isEmpty()) {
        crossLine_->hide();
        crossText_->hide();
        return;
    }
    const QRectF area = chart()->plotArea();
    const QPointF at = chart()->mapFromScene(mapToScene(position));
    crossLine_->setLine(at.x(), area.top(), at.x(), area.bottom());
    crossText_->setText(text);
    QPointF place(at.x() + 8, area.top() + 4);
    if (place.x() + crossText_->boundingRect().width() > area.right()) {
        place.setX(at.x() - 8 - crossText_->boundingRect().width());
    }
    crossText_->setPos(place);
    crossLine_->show();
    crossText_->show();
}

void ChartWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        panning_ = true;
        panFrom_ = event->pos();
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton) {
        panFrom_ = event->pos();
        event->accept();
        return;
    }
    QChartView::mousePressEvent(event);
}

void ChartWidget::mouseMoveEvent(QMouseEvent* event) {
    if (panning_) {
        const double width = chart()->plotArea().width();
        if (width > 0) {
            const double shift = (panFrom_.x() - event->pos().x()) / width * (to_ - from_);
            panFrom_ = event->pos();
            showRange(from_ + shift, to_ + shift);
        }
    }
    moveCrossHair(event->pos());
    event->accept();
}

void ChartWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (panning_) {
        panning_ = false;
    } else if (event->button() == Qt::LeftButton && std::abs(event->pos().x() - panFrom_.x()) > 4) {
        const double a = timeAt(panFrom_);
        const double b = timeAt(event->pos());
        showRange(std::min(a, b), std::max(a, b));
    }
    event->accept();
}

void ChartWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    follow();
    event->accept();
}

void ChartWidget::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps == 0) return;
    const double factor = std::pow(0.8, steps);
    const double at = timeAt(event->position().toPoint());
    showRange(at - (at - from_) * factor, at + (to_ - at) * factor);
    event->accept();
}

void ChartWidget::leaveEvent(QEvent* event) {
    crossLine_->hide();
    crossText_->hide();
    QChartView::leaveEvent(event);
}

void ChartWidget::holdHidden() {
    held_ = true;
    hide();
}

void ChartWidget::showEvent(QShowEvent* event) {
    QChartView::showEvent(event);
    held_ = false;
    if (stale_) redraw();
}

void ChartWidget::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    redraw();
}

}  // namespace kiv::chart
