/*
 * Paints the dial in two parts: a face of background, ring, ticks and numbers that goes through
 * the layer cache, and the pointer and texts, which are drawn on every paint. The setters store
 * through changeSetting, which asks for a repaint on a real change; the cache then compares a
 * fresh FaceKey with the one it drew for. Whatever drawFace reads must therefore also be in
 * FaceKey, in its comparison and in the list built in paintEvent, or the old face stays on screen.
 */
#include "kiv.dkmview1/instrument/gaugepanel.h"

#include <QFont>
#include <QPainter>
#include <QPolygonF>

#include "kiv.dkmview1/instrument/instrumentpaint.h"

namespace kiv::dkmview1 {

namespace {

// Sized in pixels, not points, so that the text counts in dial units and grows with the scale
// placeDial sets.
QFont verdana(int pixelSize) {
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(pixelSize);
    return font;
}

}  // namespace

GaugePanel::GaugePanel(QWidget* parent)
    : AnimatedGauge(parent),
      valueFont_(verdana(15)),
      titleFont_(verdana(12)),
      unit_(QStringLiteral("V")),
      text_(QString::fromUtf8("电压")) {}

void GaugePanel::setPrecision(int precision) {
    if (precision <= 3) changeSetting(precision_, precision);
}

void GaugePanel::setScalePrecision(int scalePrecision) {
    if (scalePrecision <= 2) changeSetting(scalePrecision_, scalePrecision);
}

void GaugePanel::setScaleMajor(int scaleMajor) {
    // Zero is refused because the tick and number painters divide by this count.
    if (scaleMajor > 0) changeSetting(scaleMajor_, scaleMajor);
}

void GaugePanel::setScaleMinor(int scaleMinor) {
    // Zero is refused here too: drawDialTicks takes the tick index modulo this count.
    if (scaleMinor > 0) changeSetting(scaleMinor_, scaleMinor);
}

void GaugePanel::setStartAngle(int startAngle) {
    changeSetting(startAngle_, startAngle);
}

void GaugePanel::setEndAngle(int endAngle) {
    changeSetting(endAngle_, endAngle);
}

void GaugePanel::setRingWidth(int ringWidth) {
    changeSetting(ringWidth_, ringWidth);
}

void GaugePanel::setRingColor(const QColor& ringColor) {
    changeSetting(ringColor_, ringColor);
}

void GaugePanel::setScaleColor(const QColor& scaleColor) {
    changeSetting(scaleColor_, scaleColor);
}

void GaugePanel::setPointerColor(const QColor& pointerColor) {
    changeSetting(pointerColor_, pointerColor);
}

void GaugePanel::setBgColor(const QColor& bgColor) {
    changeSetting(bgColor_, bgColor);
}

void GaugePanel::setTextColor(const QColor& textColor) {
    changeSetting(textColor_, textColor);
}

void GaugePanel::setUnit(const QString& unit) {
    changeSetting(unit_, unit);
}

void GaugePanel::setText(const QString& text) {
    changeSetting(text_, text);
}

// The cast cuts toward zero, so 49.2 and 49.7 are both announced as 49.
void GaugePanel::announceValue(double value) {
    Q_EMIT valueChanged(static_cast<int>(value));
}

// Pointer colour, text colour, precision, unit and title are left out on purpose: they are painted
// outside the face, and comparing them would redraw it for nothing.
bool GaugePanel::FaceKey::operator==(const FaceKey& other) const {
    return bgColor == other.bgColor && ringColor == other.ringColor &&
           scaleColor == other.scaleColor && startAngle == other.startAngle &&
           endAngle == other.endAngle && ringWidth == other.ringWidth &&
           scaleMajor == other.scaleMajor && scaleMinor == other.scaleMinor &&
           scalePrecision == other.scalePrecision && minValue == other.minValue &&
           maxValue == other.maxValue && font == other.font;
}

void GaugePanel::drawFace(QPainter& painter) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Filled before placeDial, while the painter still works in widget coordinates, so the colour
    // covers the whole widget and not just the dial's square.
    if (bgColor_ != QColor(Qt::transparent)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(bgColor_);
        painter.drawRect(rect());
    }
    placeDial(painter, *this);
    const double span = 360.0 - startAngle_ - endAngle_;

    // Ring: counter-clockwise from the end of the scale over the top to its start.
    painter.setBrush(Qt::NoBrush);
    QPen ring(ringColor_, ringWidth_);
    // Flat ends stop the ring exactly at the scale's ends; Qt's default square cap would carry it
    // half a pen width further.
    ring.setCapStyle(Qt::FlatCap);
    painter.setPen(ring);
    // The arc runs along the middle of the pen: a width of 10 gives an inset of -60, hence a
    // radius of 60 and a ring from 55 to 65, inside the ticks that begin at 72.
    const double inset = ringWidth_ - 70.0;
    // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock. With 45 and
    // 45 the span is 270, so the arc starts at -45 degrees (-720) and sweeps 4320.
    painter.drawArc(QRectF(inset, inset, -2 * inset, -2 * inset),
                    static_cast<int>((270.0 - startAngle_ - span) * 16),
                    static_cast<int>(span * 16));

    drawDialTicks(painter, {startAngle_, span, scaleMajor_, scaleMinor_, scaleColor_,
                            QLineF(0, 72, 0, 85), QLineF(0, 72, 0, 77)});
    drawDialNumbers(painter, font(),
                    {startAngle_, endAngle_, scaleMajor_, minValue(), maxValue(), scalePrecision_,
                     95, scaleColor_});
    painter.restore();
}

void GaugePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The braces fill FaceKey by position. The six integers would compile in any order, so this
    // list must follow the declaration.
    face_.paint(painter, rect(),
                {bgColor_, ringColor_, scaleColor_, startAngle_, endAngle_, ringWidth_, scaleMajor_,
                 scaleMinor_, scalePrecision_, minValue(), maxValue(), font()},
                [this](QPainter& layer) {
                    // A painter on the pixmap does not start with the widget's font, yet
                    // drawDialNumbers measures its labels with font(); both must agree for the
                    // numbers to be centred.
                    if (layer.device() != this) startLikeWidget(layer, *this);
                    drawFace(layer);
                });

    // Hints and dial coordinates are set again because drawFace restores the painter it is given,
    // and a blitted face never touched this one.
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    placeDial(painter, *this);
    const double span = 360.0 - startAngle_ - endAngle_;

    // Pointer: a kite pointing down before it is turned to the shown value.
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(pointerColor_);
    static const QPolygonF kite({QPointF(-5, 0), QPointF(0, -8), QPointF(5, 0), QPointF(0, 70)});
    painter.rotate(startAngle_);
    // Turns on from the start of the scale: 25 in a range of 0 to 100 over 270 degrees adds 67.5
    // to the 45 already made, 112.5 clockwise from straight down.
    painter.rotate((currentValue() - minValue()) * (span / (maxValue() - minValue())));
    painter.drawConvexPolygon(kite);
    painter.restore();

    // Value with its unit, and the title below.
    painter.setPen(textColor_);
    painter.setFont(valueFont_);
    painter.drawText(QRectF(-100, 200.0 / 7, 200, 200.0 / 7), Qt::AlignCenter,
                     valueText(currentValue(), precision_, unit_));
    painter.setFont(titleFont_);
    painter.drawText(QRectF(-100, 40, 200, 40), Qt::AlignCenter, text_);
}

}  // namespace kiv::dkmview1
