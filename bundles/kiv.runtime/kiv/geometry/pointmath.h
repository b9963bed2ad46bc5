#pragma once
// Small point helpers shared by the geometry sources.

#include <cmath>

#include "kiv/geometry/point.h"

namespace kiv::geo {

inline double distance(const Point& a, const Point& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

inline double distanceSquared(const Point& a, const Point& b) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// The point at `radius` from `centre` in the direction `angle`.
inline Point polarPoint(const Point& centre, double radius, double angle) {
    return Point(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle));
}

}  // namespace kiv::geo
