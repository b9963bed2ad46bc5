/*
 * Intersects two lines by solving for the position along each, then lets mode decide which
 * positions are accepted. A position of 0 is a line's first point and 1 its second.
 */
#include "kx/base/lineintersection.h"

#include <algorithm>
#include <cmath>

#include "kx/base/geometry.h"

namespace kx {

namespace {

constexpr double kEpsilon = 1e-7;

bool withinRange(double value, double a, double b) {
    // The bounds may come in either order.
    return value >= std::min(a, b) - kEpsilon && value <= std::max(a, b) + kEpsilon;
}

bool withinUnit(double value) {
    return value >= -kEpsilon && value <= 1 + kEpsilon;
}

}  // namespace

bool intersectLines(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4,
                    int mode, QPointF& out) {
    const QPointF d = p2 - p1;
    const double den = d.x() * (p3.y() - p4.y()) - (p3.x() - p4.x()) * d.y();
    if (std::fabs(den) < kEpsilon) {
        if (mode != 10 && mode != 11) return false;
        // Collinear lines share many points, so p2 is the one reported.
        if (preftoL(p3, p1, p2) != 0 || !withinRange(p2.x(), p3.x(), p4.x()) ||
            !withinRange(p2.y(), p3.y(), p4.y())) {
            return false;
        }
        out = p2;
        return true;
    }
    // s runs along p3p4 and t along p1p2. For (0,0)-(2,2) and (0,2)-(2,0) both are 0.5, giving
    // (1,1).
    const double s = ((p3.y() - p1.y()) * d.x() - (p3.x() - p1.x()) * d.y()) / den;
    const double t =
        ((p3.x() - p1.x()) * (p3.y() - p4.y()) - (p3.y() - p1.y()) * (p3.x() - p4.x())) / den;
    // out is written before the segment tests, so it changes even when they fail.
    out = s > t ? p3 + s * (p4 - p3) : p1 + t * (p2 - p1);
    if (mode == 0) return true;
    if (mode == 1 || mode == 11) return withinUnit(t);
    return withinUnit(t) && withinUnit(s);
}

}  // namespace kx
