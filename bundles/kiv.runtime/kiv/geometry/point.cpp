/*
 * Implements the comparisons, scaling, rotation and directions of a plane point, changing the
 * point in place where it is moved. Mirroring about a line goes through Matrix2d, while the
 * rotations are calculated here directly.
 */
#include "kiv/geometry/point.h"

#include <cmath>

#include "kiv/geometry/geometry.h"
#include "kiv/geometry/matrix2d.h"

namespace kiv::geo {

bool Point::operator==(const Point& other) const {
    return as(other, TOLERANCE);
}

bool Point::as(const Point& other, double tolerance) const {
    const double dx = x - other.x;
    const double dy = y - other.y;
    // Each coordinate is tested by itself, so the accepted area is a square and not a circle. A
    // NaN coordinate makes the result false.
    return dx >= -tolerance && dx <= tolerance && dy >= -tolerance && dy <= tolerance;
}

double Point::length() const {
    return std::sqrt(x * x + y * y);
}

void Point::unit() {
    const double squared = x * x + y * y;
    if (squared > 0) {
        const double len = std::sqrt(squared);
        x /= len;
        y /= len;
    }
}

void Point::scaleBy(const Point& c, double sx, double sy) {
    x = (x - c.x) * sx + c.x;
    y = (y - c.y) * sy + c.y;
}

void Point::mirrorByLine(const Point& a, const Point& b) {
    Matrix2d mirror;
    mirror.initMirrorByLine(a.x, a.y, b.x, b.y);
    transformBy(mirror);
}

void Point::rotate(double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    // The new x is held back because the next line still needs the old one.
    const double nx = x * c - y * s;
    y = x * s + y * c;
    x = nx;
}

void Point::rotateBy(const Point& centre, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double dx = x - centre.x;
    const double dy = y - centre.y;
    x = dx * c - dy * s + centre.x;
    y = dx * s + dy * c + centre.y;
}

void Point::rotateQuator(int quarters) {
    const double ox = x;
    const double oy = y;
    // Swapping and negating coordinates avoids the rounding of sine and cosine. (3,1) becomes
    // (-1,3), (-3,-1) or (1,-3) after one, two or three quarters.
    switch (quarters) {
        case 2:
            x = -ox;
            y = -oy;
            break;
        case 3:
            x = oy;
            y = -ox;
            break;
        default:
            x = -oy;
            y = ox;
            break;
    }
}

void Point::transformBy(const Matrix2d& matrix) {
    // The coordinates go in by value, so writing the results over them is harmless.
    matrix.transform(x, y, &x, &y);
}

double Point::angleTo(const Point& q) const {
    double angle = std::atan2(q.y - y, q.x - x);
    // atan2 answers between -pi and pi, so straight down comes as -pi/2 and leaves as 3 pi/2.
    normalizeAngle(angle);
    return angle;
}

}  // namespace kiv::geo
