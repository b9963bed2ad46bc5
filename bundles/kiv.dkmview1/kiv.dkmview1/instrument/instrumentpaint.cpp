/*
 * Gives the round dials a common coordinate system and draws their ticks and numbers in it.
 * placeDial has to come first, as the lengths and radii the other two painters receive are in its
 * units; both of them restore the painter before returning.
 */
#include "kiv.dkmview1/instrument/instrumentpaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <QWidget>
#include <cmath>

namespace kiv::dkmview1 {

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

void placeDial(QPainter& painter, const QWidget& widget) {
    const int side = qMin(widget.width(), widget.height());
    // The integer halves put the centre on a whole pixel of the widget: a width of 201 gives 100.
    painter.translate(widget.width() / 2, widget.height() / 2);
    painter.scale(side / 200.0, side / 200.0);
}

void drawDialTicks(QPainter& painter, const DialTicks& ticks) {
    painter.save();
    painter.rotate(ticks.startAngle);
    // Widened before multiplying, as the product of two large ints would overflow.
    const long long count = static_cast<long long>(ticks.major) * ticks.minor;
    const long long stride = tickStride(count);
    const double stepAngle = ticks.span / static_cast<double>(count);
    QPen pen(ticks.color);
    pen.setCapStyle(Qt::RoundCap);
    // For 1000 major by 10 minor divisions the count is 10000 and the stride 5, so 2001 ticks are
    // drawn and every second one is major.
    for (long long i = 0; i <= count; i += stride) {
        const bool major = i % ticks.minor == 0;
        pen.setWidthF(major ? 1.5 : 0.5);
        painter.setPen(pen);
        painter.drawLine(major ? ticks.majorLine : ticks.minorLine);
        painter.rotate(stepAngle * static_cast<double>(stride));
    }
    painter.restore();
}

void drawDialNumbers(QPainter& painter, const QFont& font, const DialNumbers& numbers) {
    painter.save();
    painter.setPen(numbers.color);
    const QFontMetrics metrics(font);
    // Angles here run counter-clockwise from three o'clock, unlike the painter's rotation. A
    // startAngle of 45 becomes 225 degrees, and subtracting perMajor moves clockwise.
    const double start = (270.0 - numbers.startAngle) * kRadiansPerDegree;
    const double perMajor =
        (360.0 - numbers.endAngle - numbers.startAngle) * kRadiansPerDegree / numbers.major;
    const double perNumber = (numbers.maxValue - numbers.minValue) / numbers.major;
    const long long stride = tickStride(numbers.major);
    for (long long i = 0; i <= numbers.major; i += stride) {
        const double angle = start - static_cast<double>(i) * perMajor;
        const double number = perNumber * static_cast<double>(i) + numbers.minValue;
        const QString label = QStringLiteral("%1").arg(number, 0, 'f', numbers.precision);
        const double w = metrics.horizontalAdvance(label);
        const double h = metrics.height();
        // The sine is subtracted because y grows downward; a quarter of the font height lowers the
        // baseline so that the digits sit about centred on the point.
        painter.drawText(static_cast<int>(numbers.radius * std::cos(angle) - 0.5 * w),
                         static_cast<int>(0.25 * h - numbers.radius * std::sin(angle)), label);
    }
    painter.restore();
}

QString valueText(double value, int precision, const QString& unit) {
    // Both places are filled in one call, so a unit that itself contains %1 is not substituted
    // again.
    return QStringLiteral("%1 %2").arg(QStringLiteral("%1").arg(value, 0, 'f', precision), unit);
}

}  // namespace kiv::dkmview1
