/*
 * Converts an arc between its circle form (centre, radius, angles) and three grip points, and
 * answers angle and drawing questions about it. updateGrips goes from circle to grips while the
 * stale flag is set; updateFromGrips goes back and leaves that flag alone. An edit therefore
 * refreshes the grips first and moves them afterwards, or the next refresh would overwrite the
 * moved points.
 */
#include "libpxlent/entities/arcgeometry.h"

#include <QLineF>
#include <cmath>

#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const double kPi = std::atan2(0.0, -1.0);

double toRadians(double degrees) {
    return degrees * kPi / 180.0;
}

double toDegrees(double radians) {
    return radians * 180.0 / kPi;
}

// The counter-clockwise sweep from a to b, in (0, 360].
double sweep(double a, double b) {
    // Equal angles give a full turn, not zero; from 170 to -170 the result is 20.
    return b > a ? b - a : b - a + 360.0;
}

}  // namespace

QPointF ArcGeometry::pointAt(double degrees) const {
    const double radians = toRadians(degrees);
    // The sine is subtracted because y grows downwards: 90 degrees lies above the centre.
    return QPointF(centre.x() + radius * std::cos(radians),
                   centre.y() - radius * std::sin(radians));
}

void ArcGeometry::updateGrips() {
    if (!gripsStale) return;
    startGrip = pointAt(startAngle);
    middleGrip = pointAt(startAngle + spanAngle * 0.5);
    endGrip = pointAt(startAngle + spanAngle);
    gripsStale = false;
}

void ArcGeometry::centreMiddleGrip() {
    middleGrip = pointAt(startAngle + spanAngle * 0.5);
}

bool ArcGeometry::updateFromGrips() {
    const double x1 = startGrip.x(), y1 = startGrip.y();
    const double x2 = middleGrip.x(), y2 = middleGrip.y();
    const double x3 = endGrip.x(), y3 = endGrip.y();
    // This cross product is twice the area of the grips' triangle; near-collinear grips stop here,
    // before any field is written.
    if (std::fabs((x3 - x1) * (y1 - y2) - (y3 - y1) * (x1 - x2)) <= 1e-7) return false;
    const double s1 = (x1 + x2) * (x1 - x2) + (y1 + y2) * (y1 - y2);
    const double s2 = (x3 - x2) * (x3 + x2) + (y3 + y2) * (y3 - y2);
    const double d = (y3 - y2) * (x1 - x2) - (y2 - y1) * (x2 - x3);
    if (d == 0) return false;
    const QPointF c(((y2 - y1) * s2 + (y3 - y2) * s1) / (2 * d),
                    ((x2 - x3) * s1 + (x1 - x2) * s2) / (2 * d));
    if (!std::isfinite(c.x()) || !std::isfinite(c.y())) return false;
    centre = c;
    radius = QLineF(centre, middleGrip).length();
    const double a1 = toDegrees(std::atan2(centre.y() - y1, x1 - centre.x()));
    const double a2 = toDegrees(std::atan2(centre.y() - y2, x2 - centre.x()));
    const double a3 = toDegrees(std::atan2(centre.y() - y3, x3 - centre.x()));
    const double d13 = sweep(a1, a3);
    const double d12 = sweep(a1, a2);
    // The sweep to the end grip passes the middle grip only if it is the longer one. Grips at 0,
    // 90 and 180 degrees give start 0, span 180; with the ends swapped the sweeps are 180 and 270,
    // and the other branch stores the same arc.
    if (d13 > d12) {
        startAngle = a1 < 0 ? a1 + 360.0 : a1;
        spanAngle = d13;
    } else {
        // Clockwise from the start grip: the stored arc begins at the end grip.
        startAngle = a3 < 0 ? a3 + 360.0 : a3;
        spanAngle = sweep(a3, a1);
    }
    return true;
}

bool ArcGeometry::angleWithinBounds(double degrees) const {
    if (std::fabs(spanAngle) >= 360.0) return true;
    // In [0, 360]: 360 only for a whole number of turns above the start.
    const double delta = shape::normalisedDegrees(degrees - startAngle);
    // Start 350, span 20: direction 5 normalises to 15 and is inside.
    if (spanAngle > 0) return spanAngle >= delta;
    return delta - 360.0 >= spanAngle;
}

QRectF ArcGeometry::drawingRect() const {
    return QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
}

void ArcGeometry::appendArc(QPainterPath& path) const {
    path.moveTo(startGrip);
    path.arcTo(drawingRect(), startAngle, spanAngle);
}

int ArcGeometry::startSixteenths() const {
    double start = std::fmod(startAngle, 360.0);
    // fmod of an infinity is NaN, which has no int value.
    if (!std::isfinite(start)) start = 0;
    return static_cast<int>(start * 16);
}

int ArcGeometry::spanSixteenths() const {
    double span = spanAngle;
    // NaN would pass both clamps below. Clamping, unlike fmod, keeps a full turn at 5760 instead
    // of 0.
    if (std::isnan(span)) span = 0;
    if (span > 360.0) span = 360.0;
    if (span < -360.0) span = -360.0;
    return static_cast<int>(span * 16);
}

}  // namespace kx
