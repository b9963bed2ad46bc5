/*
 * Keeps one laid-out label per tick and draws the time axis from them. setLook() sets the font and
 * with it the room needed under the plot; place() takes the plot's rectangle and time range,
 * renews the labels whose text differs and widens the bounds if one needs it. paint() puts tick i
 * at the same fraction of the plot that place() takes of the range, so each label belongs under
 * its tick.
 */
#include "kiv.chart/charttimescale.h"

#include <QDateTime>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kiv.chart/textlayout.h"

namespace kiv::chart {

namespace {

constexpr int kTick = 5;      // a tick's length under the line
constexpr int kLabelGap = 2;  // between a tick and its label
constexpr int kRoom = 4;      // under the labels

}  // namespace

// At least two ticks, since the spacing divides by ticks_ - 1. labels_ gets its size here and
// keeps it, so a tick's index is valid for it.
ChartTimeScale::ChartTimeScale(QGraphicsItem* parent, int ticks, const QString& format)
    : QGraphicsItem(parent),
      ticks_(std::max(2, ticks)),
      format_(format),
      milliseconds_(format.contains(QLatin1Char('z'))) {
    labels_.resize(static_cast<std::size_t>(ticks_));
}

void ChartTimeScale::setLook(const QPen& line, const QPen& grid, const QFont& font,
                             const QColor& textColour) {
    prepareGeometryChange();
    line_ = line;
    grid_ = grid;
    font_ = font;
    textColour_ = textColour;
    height_ =
        kTick + kLabelGap + static_cast<int>(std::ceil(QFontMetricsF(font_).height())) + kRoom;
    // Measured afresh, as a smaller font may need less; place() only widens it.
    reach_ = 0;
    for (Label& label : labels_) {
        label.laidOut.prepare(layout_, font_);
        reach_ = std::max(reach_, reachOf(label));
    }
}

double ChartTimeScale::reachOf(const Label& label) {
    // Half the label's width, and a pixel for its rounding and its glyphs' overhang.
    return std::ceil(label.laidOut.size().width() / 2) + 1;
}

void ChartTimeScale::place(const QRectF& plot, double from, double to) {
    if (plot != plot_) prepareGeometryChange();
    bool moved = plot != plot_ || from != from_ || to != to_;
    plot_ = plot;
    from_ = from;
    to_ = to;
    for (int i = 0; i < ticks_; ++i) {
        // Both roundings go towards the past, before the epoch too: -1500 leaves a remainder of
        // -500, made 500, and is shown as -2000; 1234 is shown as 1000.
        const auto time = static_cast<qint64>(std::floor(from + (to - from) * i / (ticks_ - 1)));
        // A format without milliseconds shows a second's times alike.
        const qint64 shown = milliseconds_ ? time : time - (time % 1000 + 1000) % 1000;
        Label& label = labels_[static_cast<std::size_t>(i)];
        // The named flag tells a label never filled from one whose time is 0, the initial value of
        // shown.
        if (label.named && shown == label.shown) continue;
        const QString text = QDateTime::fromMSecsSinceEpoch(shown).toString(format_);
        label.named = true;
        label.shown = shown;
        // Different times share a text when the format leaves out the part that changed.
        if (text == label.text) continue;
        label.text = text;
        keepText(label.laidOut, text, font_, layout_);
        const double reach = reachOf(label);
        if (reach > reach_) {
            prepareGeometryChange();
            reach_ = reach;
            moved = true;
        }
    }
    if (moved) update();
}

QRectF ChartTimeScale::boundingRect() const {
    if (plot_.isEmpty()) return QRectF();
    // The labels at both ends reach past the plot by half their width.
    return QRectF(plot_.left() - reach_, plot_.top(), plot_.width() + 2 * reach_,
                  plot_.height() + height_ + 1);
}

void ChartTimeScale::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    // The negated test also turns away a range with a NaN end.
    if (plot_.isEmpty() || !(to_ > from_)) return;
    const QTransform layout = layoutTransform(*painter);
    if (layout != layout_) {
        layout_ = layout;
        for (Label& label : labels_) label.laidOut.prepare(layout_, font_);
    }
    painter->save();
    const double bottom = plot_.bottom();
    for (int i = 0; i < ticks_; ++i) {
        const double x = plot_.left() + plot_.width() * i / (ticks_ - 1);
        painter->setPen(grid_);
        painter->drawLine(QPointF(x, plot_.top()), QPointF(x, bottom));
        painter->setPen(line_);
        painter->drawLine(QPointF(x, bottom), QPointF(x, bottom + kTick));
    }
    painter->setPen(line_);
    painter->drawLine(QPointF(plot_.left(), bottom), QPointF(plot_.right(), bottom));
    painter->setFont(font_);
    painter->setPen(textColour_);
    for (int i = 0; i < ticks_; ++i) {
        const Label& label = labels_[static_cast<std::size_t>(i)];
        const double x = plot_.left() + plot_.width() * i / (ticks_ - 1);
        // The label is centred on its tick, then moved to a whole coordinate: under a tick at 250,
        // a text 41 wide would start at 229.5 and is drawn at 230. The extra pixel in reachOf()
        // covers that shift.
        const QSizeF size = label.laidOut.size();
        painter->drawStaticText(
            QPointF(std::round(x - size.width() / 2), std::round(bottom + kTick + kLabelGap)),
            label.laidOut);
    }
    painter->restore();
}

}  // namespace kiv::chart
