#pragma once
// Intersections of lines, rays, segments, arcs and circles.

#include "kiv/geometry/point.h"
#include "kivcommon/api.h"

namespace kiv::geo {

// Lines a-b and c-d; mode 0 lines, 1 segment/line, 11 the same accepting collinear overlap,
// 10 segments accepting collinear overlap, any other segments.
KIV_API bool ll_inters(const Point& a, const Point& b, const Point& c, const Point& d, short mode,
                       Point* result);
// Segment a-b with the ray from c through d.
KIV_API bool ray_l_inters(const Point& a, const Point& b, const Point& c, const Point& d,
                          Point* result);
// Ray from a through b with the ray from c through d.
KIV_API bool ray_ray_inters(const Point& a, const Point& b, const Point& c, const Point& d,
                            Point* result);
// Infinite line through a and b with the ray from c through d.
KIV_API bool rayx_l_inters(const Point& a, const Point& b, const Point& c, const Point& d,
                           Point* result);

// 1 when p (on the line a-b) lies on the ray from a through b.
KIV_API short checkPointOnRay(const Point& a, const Point& b, const Point& p);
// Box test of a point assumed on the line a-b.
KIV_API bool checkPointOnLine(const Point& a, const Point& b, const Point& p);

// Line kind against arc or circle: 1 segment/arc, 2 line/arc, 3 ray/arc, 4 ray/circle,
// 5 segment/circle, any other line/circle. Writes up to two points; answers their count.
KIV_API short al_inters(const Point& centre, double start, double end, double radius,
                        const Point& p1, const Point& p2, short mode, Point* const result);
// Two arcs or circles: 0 circles, 1, 3, 4 arcs, 2 arc and circle, any other endpoints only.
KIV_API short aa_inters(const Point& centre1, double start1, double end1, double radius1,
                        const Point& centre2, double start2, double end2, double radius2,
                        short mode, Point* const result);

}  // namespace kiv::geo
