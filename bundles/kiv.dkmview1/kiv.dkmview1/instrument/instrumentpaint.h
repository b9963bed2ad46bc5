#pragma once
// What the instruments' paint code shares: the square the round dials are drawn in, their tick
// ring and scale numbers, and how many ticks and numbers are drawn per paint at most: a larger
// count is thinned to every n-th, so a huge range or division count paints in bounded time.

#include <QColor>
#include <QLineF>

class QFont;
class QPainter;
class QWidget;

namespace kiv::dkmview1 {

constexpr long long kMaxTicksPerPaint = 2000;

// 1 while `count` fits the budget, else the stride that brings it under.
constexpr long long tickStride(long long count) {
    return count <= kMaxTicksPerPaint ? 1 : (count + kMaxTicksPerPaint - 1) / kMaxTicksPerPaint;
}

// Centres the 200-unit square of a round dial on the widget, scaled by its smaller side.
void placeDial(QPainter& painter, const QWidget& widget);

// major x minor + 1 ticks clockwise from startAngle degrees past straight down over the span;
// every minor-th is major. The lines are given pointing down.
struct DialTicks {
    int startAngle;
    double span;
    int major;
    int minor;
    QColor color;
    QLineF majorLine;
    QLineF minorLine;
};
void drawDialTicks(QPainter& painter, const DialTicks& ticks);

// The numbers of the major ticks, `radius` units out, centred on their angle, in `font`.
struct DialNumbers {
    int startAngle;
    int endAngle;
    int major;
    double minValue;
    double maxValue;
    int precision;
    double radius;
    QColor color;
};
void drawDialNumbers(QPainter& painter, const QFont& font, const DialNumbers& numbers);

// "%1 %2": the value with `precision` decimals and the unit.
QString valueText(double value, int precision, const QString& unit);

}  // namespace kiv::dkmview1
