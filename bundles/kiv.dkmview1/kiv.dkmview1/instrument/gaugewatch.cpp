/*
 * Paints the speedometer from back to front: the crown, disc, ticks and numbers come from the
 * cached face, then title and value, the needle and last the hub are drawn on every paint. Setters
 * store and request a repaint, and the cache decides from FaceKey and the widget's rectangle
 * whether the face must be drawn anew. Value and needle both follow currentValue(), so they move
 * together during an animation. A new setting used by drawFace has to be added to FaceKey, its
 * comparison and the list in paintEvent.
 */
#include "kiv.dkmview1/instrument/gaugewatch.h"

#include <QConicalGradient>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>

#include "kiv.dkmview1/instrument/instrumentpaint.h"

namespace kiv::dkmview1 {

GaugeWatch::GaugeWatch(QWidget* parent)
    : AnimatedGauge(parent), unit_(QStringLiteral("km/h")), title_(QString::fromUtf8("时速表")) {
    // This widget font serves the scale numbers; title and value set up their own in paintEvent.
    setFont(QFont(QStringLiteral("Arial"), 8));
}

void GaugeWatch::setPrecision(int precision) {
    if (precision <= 3) changeSetting(precision_, precision);
}

void GaugeWatch::setUnit(const QString& unit) {
    changeSetting(unit_, unit);
}

void GaugeWatch::setTitle(const QString& title) {
    changeSetting(title_, title);
}

void GaugeWatch::setScaleMajor(int scaleMajor) {
    // Must stay above zero, as the angle and value between two numbers are found by dividing by
    // it.
    if (scaleMajor > 0) changeSetting(scaleMajor_, scaleMajor);
}

void GaugeWatch::setScaleMinor(int scaleMinor) {
    // Must stay above zero, since it is both a factor of the tick count that is divided by and the
    // modulus that picks out major ticks.
    if (scaleMinor > 0) changeSetting(scaleMinor_, scaleMinor);
}

void GaugeWatch::setStartAngle(int startAngle) {
    changeSetting(startAngle_, startAngle);
}

void GaugeWatch::setEndAngle(int endAngle) {
    changeSetting(endAngle_, endAngle);
}

void GaugeWatch::setCrownColorStart(const QColor& crownColorStart) {
    changeSetting(crownColorStart_, crownColorStart);
}

void GaugeWatch::setCrownColorEnd(const QColor& crownColorEnd) {
    changeSetting(crownColorEnd_, crownColorEnd);
}

void GaugeWatch::setForeground(const QColor& foreground) {
    changeSetting(foreground_, foreground);
}

void GaugeWatch::setBackground(const QColor& background) {
    changeSetting(background_, background);
}

void GaugeWatch::setPointerColor(const QColor& pointerColor) {
    changeSetting(pointerColor_, pointerColor);
}

// Listeners get the value cut toward zero, so 79.9 arrives as 79 and -0.5 as 0.
void GaugeWatch::announceValue(double value) {
    Q_EMIT valueChanged(static_cast<int>(value));
}

// Precision belongs to this key because the scale numbers are printed with it as well as the
// value. Title, unit and pointer colour do not touch the face and are absent.
bool GaugeWatch::FaceKey::operator==(const FaceKey& other) const {
    return crownColorStart == other.crownColorStart && crownColorEnd == other.crownColorEnd &&
           foreground == other.foreground && background == other.background &&
           startAngle == other.startAngle && endAngle == other.endAngle &&
           scaleMajor == other.scaleMajor && scaleMinor == other.scaleMinor &&
           precision == other.precision && minValue == other.minValue &&
           maxValue == other.maxValue && font == other.font;
}

void GaugeWatch::drawFace(QPainter& painter) const {
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    placeDial(painter, *this);
    const double span = 360.0 - startAngle_ - endAngle_;

    // Crown and face.
    painter.save();
    painter.setPen(Qt::NoPen);
    // Spans the crown's full height in dial units, so the two colours fall on its top and bottom
    // edge at any widget size.
    QLinearGradient crown(QPointF(0, -99), QPointF(0, 99));
    crown.setColorAt(0, crownColorStart_);
    crown.setColorAt(1, crownColorEnd_);
    painter.setBrush(crown);
    painter.drawEllipse(-99, -99, 198, 198);
    // A disc of radius 92 over one of 99 leaves a crown 7 units wide.
    painter.setBrush(background_);
    painter.drawEllipse(-92, -92, 184, 184);
    painter.restore();

    // Both kinds of tick end at 72 and differ in where they begin. With the defaults the span is
    // 240 degrees, which puts major ticks 24 and minor ticks 2.4 degrees apart.
    drawDialTicks(painter, {startAngle_, span, scaleMajor_, scaleMinor_, foreground_,
                            QLineF(0, 62, 0, 72), QLineF(0, 67, 0, 72)});
    drawDialNumbers(
        painter, font(),
        {startAngle_, endAngle_, scaleMajor_, minValue(), maxValue(), precision_, 82, foreground_});
    painter.restore();
}

void GaugeWatch::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    face_.paint(painter, rect(),
                {crownColorStart_, crownColorEnd_, foreground_, background_, startAngle_, endAngle_,
                 scaleMajor_, scaleMinor_, precision_, minValue(), maxValue(), font()},
                [this](QPainter& layer) {
                    if (layer.device() != this) startLikeWidget(layer, *this);
                    drawFace(layer);
                });
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    placeDial(painter, *this);
    const double span = 360.0 - startAngle_ - endAngle_;

    // Title above the centre, the value with its unit below it.
    painter.save();
    painter.setPen(foreground_);
    // Starts from the application's default font, not from font(), so a change of the widget's
    // font reaches the scale numbers but not these two texts.
    QFont textFont;
    textFont.setPixelSize(15);
    painter.setFont(textFont);
    // drawText takes the left end of the baseline, so the text is moved left by half its width.
    // The metrics must be read after setFont, or they would describe the previous font.
    painter.drawText(static_cast<int>(-painter.fontMetrics().horizontalAdvance(title_) * 0.5), -30,
                     title_);
    textFont.setPixelSize(18);
    painter.setFont(textFont);
    const QString shown = valueText(currentValue(), precision_, unit_);
    painter.drawText(
        QPointF(static_cast<int>(-painter.fontMetrics().horizontalAdvance(shown) * 0.5), 42.0),
        shown);
    painter.restore();

    // Pointer turned to the shown value.
    painter.save();
    painter.rotate(startAngle_);
    // With the defaults, 50 in a range of 0 to 100 adds 120 degrees to the 60 already turned: 180
    // from straight down, so the needle points straight up.
    painter.rotate(span / (maxValue() - minValue()) * (currentValue() - minValue()));
    QRadialGradient fill(QPointF(0, 0), 60, QPointF(0, 0));
    fill.setColorAt(0, pointerColor_.lighter(100));
    fill.setColorAt(1, pointerColor_);
    painter.setPen(foreground_);
    painter.setBrush(fill);
    static const QPolygonF needle({QPointF(-2, 0), QPointF(2, 0), QPointF(0, 60)});
    painter.drawConvexPolygon(needle);
    painter.restore();

    // Hub.
    painter.setPen(Qt::NoPen);
    // The sweep begins straight down and runs counter-clockwise, reaching the foreground colour at
    // the top. Equal colours at 0 and 1 close the circle without a seam.
    QConicalGradient hub(QPointF(0, 0), -90);
    hub.setColorAt(0, background_);
    hub.setColorAt(0.5, foreground_);
    hub.setColorAt(1, background_);
    painter.setBrush(hub);
    // Drawn last so that it covers the needle's blunt base.
    painter.drawEllipse(-5, -5, 10, 10);
}

}  // namespace kiv::dkmview1
