/*
 * Paints a vertical scale with a bar beside it: background first, then axis, ticks and labels,
 * then the bar filled up to currentValue(). Nothing is cached, so each paint draws it all. The
 * step setters keep the short step at 1 or more and the long step no smaller, which drawRuler
 * relies on when it divides by them. Ticks are classed by their whole-number value, not by their
 * position in the sequence.
 */
#include "kiv.dkmview1/instrument/rulerbar.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <cmath>

#include "kiv.dkmview1/instrument/instrumentpaint.h"

namespace kiv::dkmview1 {

namespace {

// The integer part of a scale end, held inside what a 64-bit tick value can count.
long long rulerTick(double value) {
    // Just below the largest 64-bit integer, about 9.22e18; casting a double beyond that is
    // undefined. Inside the limits the cast cuts toward zero, so 99.7 gives 99.
    constexpr double kLimit = 9.0e18;
    if (value >= kLimit) return static_cast<long long>(kLimit);
    if (value <= -kLimit) return -static_cast<long long>(kLimit);
    return static_cast<long long>(value);
}

}  // namespace

RulerBar::RulerBar(QWidget* parent) : AnimatedGauge(parent) {
    setFont(QFont(QStringLiteral("Arial"), 8));
}

void RulerBar::setPrecision(int precision) {
    if (precision <= 3) changeSetting(precision_, precision);
}

void RulerBar::setLongStep(int longStep) {
    if (longStep >= shortStep_) changeSetting(longStep_, longStep);
}

void RulerBar::setShortStep(int shortStep) {
    if (shortStep >= 1 && shortStep <= longStep_) changeSetting(shortStep_, shortStep);
}

// Checks the new steps against each other instead of the stored ones. Going from 10 and 1 to 100
// and 20 with the single setters works only if the long step is set first, since a short step of
// 20 is refused while the long one is 10.
void RulerBar::setSteps(int longStep, int shortStep) {
    if (shortStep < 1 || longStep < shortStep) return;
    if (longStep == longStep_ && shortStep == shortStep_) return;
    longStep_ = longStep;
    shortStep_ = shortStep;
    update();
}

void RulerBar::setSpace(int space) {
    changeSetting(space_, space);
}

void RulerBar::setBgColorStart(const QColor& bgColorStart) {
    changeSetting(bgColorStart_, bgColorStart);
}

void RulerBar::setBgColorEnd(const QColor& bgColorEnd) {
    changeSetting(bgColorEnd_, bgColorEnd);
}

void RulerBar::setLineColor(const QColor& lineColor) {
    changeSetting(lineColor_, lineColor);
}

void RulerBar::setBarBgColor(const QColor& barBgColor) {
    changeSetting(barBgColor_, barBgColor);
}

void RulerBar::setBarColor(const QColor& barColor) {
    changeSetting(barColor_, barColor);
}

void RulerBar::announceValue(double value) {
    Q_EMIT valueChanged(value);
}

void RulerBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const double s = space_;
    const double w = width();
    const double h = height();

    painter.save();
    painter.setPen(Qt::NoPen);
    QLinearGradient background(QPointF(0, 0), QPointF(0, h));
    background.setColorAt(0, bgColorStart_);
    background.setColorAt(1.0, bgColorEnd_);
    painter.setBrush(background);
    painter.drawRect(rect());
    painter.restore();

    // Must follow the background, which fills the whole widget and would paint over the ruler.
    drawRuler(painter);

    painter.save();
    painter.setPen(Qt::NoPen);
    // The axis stands 20 from the margin and its longest tick takes 10 more, so starting at 35
    // leaves 5 pixels free before the bar.
    barRect_ = QRectF(QPointF(s + 35, s), QPointF(w - s, h - s));
    painter.setBrush(barBgColor_);
    painter.drawRect(barRect_);
    // Measured up from the bottom: with a bar 200 high and a range of 0 to 100, a value of 25 puts
    // the top edge 50 above it.
    const double top = barRect_.bottom() - (currentValue() - minValue()) *
                                               (barRect_.height() / (maxValue() - minValue()));
    painter.setBrush(barColor_);
    painter.drawRect(QRectF(QPointF(barRect_.left(), top), barRect_.bottomRight()));
    painter.restore();
}

// Ticks hang right of the axis, labels stand right-aligned 5 pixels left of it; the first tick
// is at the top margin and each goes shortStep value units further down.
void RulerBar::drawRuler(QPainter& painter) {
    painter.save();
    painter.setPen(lineColor_);
    const double s = space_;
    const double x0 = s + 20;
    painter.drawLine(QPointF(x0, s), QPointF(x0, height() - s));
    const double pixels = (height() - 2 * s) / (maxValue() - minValue());
    // Ticks from the maximum's integer part down to the minimum, thinned to the paint budget.
    const double first = static_cast<double>(rulerTick(maxValue()));
    // Kept as a double because a very wide range could hold more ticks than an integer can count.
    // From 100 down to 0 in steps of 5 it gives 21, both ends included.
    const double count = std::floor((first - minValue()) / shortStep_) + 1;
    // A count of 10001 gives a stride of 6, and 1667 ticks are drawn.
    const double stride =
        count > kMaxTicksPerPaint ? std::ceil(count / static_cast<double>(kMaxTicksPerPaint)) : 1;
    // Zero for a long step of 1, hence the test before it is used as a modulus.
    const long long half = longStep_ / 2;
    const QFontMetricsF metrics(painter.fontMetrics());
    for (long long i = 0; static_cast<double>(i) * stride < count; ++i) {
        // Worked out from the index each time, so rounding errors do not add up along the scale.
        const double offset = static_cast<double>(i) * stride * shortStep_;
        const long long tick = rulerTick(first - offset);
        const double y = s + offset * pixels;
        double length = 4;
        // Tests the value itself, so labels fall on round numbers wherever the scale begins: from
        // 95 with steps of 10 and 5, the tick at 95 is a medium one and 90 gets the first label.
        if (tick % longStep_ == 0) {
            length = 10;
            const QString label =
                QStringLiteral("%1").arg(static_cast<double>(tick), 0, 'f', precision_);
            const double labelWidth = metrics.horizontalAdvance(label);
            // A third of the font height below the tick brings the middle of the digits roughly
            // level with it.
            painter.drawText(QPointF(x0 - labelWidth - 5, y + metrics.height() / 3), label);
        } else if (half != 0 && tick % half == 0) {
            length = 7;
        }
        painter.drawLine(QPointF(x0 + length, y), QPointF(x0, y));
    }
    painter.restore();
}

}  // namespace kiv::dkmview1
