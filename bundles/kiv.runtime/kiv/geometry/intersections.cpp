/*
 * Finds the crossing points of lines, rays, segments, arcs and circles, and filters them by the
 * requested kind. Straight pairs are solved for the parameters t and s of their infinite lines,
 * and the kind of figure then decides which parameter range counts. The arc functions first
 * compute up to two candidates on the full circles, test each against the arc or segment, and let
 * compact move the qualifying ones to the front. They use the caller's result array as working
 * space, so it must have room for two points even when fewer are counted.
 */
#include "kiv/geometry/intersections.h"

#include <cmath>

#include "kiv/geometry/geofunctions.h"
#include "kiv/geometry/geometry.h"
#include "kiv/geometry/pointmath.h"

namespace kiv::geo {

namespace {

// This is 1 plus the tolerance. The slack applies to the parameter and not to a distance, so on a
// segment 1000 long it reaches 0.0001 past the end.
constexpr double PARAM_MAX = 1.0000001;

bool inSegmentRange(double t) {
    return t >= -TOLERANCE && t <= PARAM_MAX;
}

bool inRayRange(double t) {
    return t >= -TOLERANCE;
}

// The denominator and the parameters on a-b (t) and c-d (s) of two lines.
struct LinePair {
    LinePair(const Point& a, const Point& b, const Point& c, const Point& d)
        : dx(b.x - a.x), dy(b.y - a.y) {
        // Cramer's rule for a + t(b - a) = c + s(d - c). With a (0,0), b (4,0), c (1,-1) and d
        // (1,1), den is -8, tNum -2 and sNum -4, so t is 0.25, s is 0.5 and the crossing is (1,0).
        den = dx * (c.y - d.y) - (c.x - d.x) * dy;
        tNum = (c.x - a.x) * (c.y - d.y) - (c.y - a.y) * (c.x - d.x);
        sNum = (c.y - a.y) * dx - (c.x - a.x) * dy;
    }
    double t() const { return tNum / den; }
    double s() const { return sNum / den; }

    double dx, dy, den, tNum, sNum;
};

// Shared part of the ray intersections: the point on c-d, and both parameters.
bool rayIntersection(const Point& a, const Point& b, const Point& c, const Point& d, Point* result,
                     double& t, double& s) {
    const LinePair pair(a, b, c, d);
    // On this exit t and s stay unset. The callers join their range tests with &&, so they don't
    // read them then.
    if (pair.den == 0) return false;
    t = pair.t();
    s = pair.s();
    if (result) result->init(c.x + s * (d.x - c.x), c.y + s * (d.y - c.y));
    return true;
}

// Keeps the candidates that qualify, the first of them at result[0]; two coinciding count once.
short compact(bool firstQualifies, bool secondQualifies, Point* const result) {
    if (firstQualifies && secondQualifies) return result[0] == result[1] ? 1 : 2;
    if (secondQualifies) {
        // The second candidate moves forward because callers read only the first count entries.
        result[0] = result[1];
        return 1;
    }
    return firstQualifies ? 1 : 0;
}

}  // namespace

bool ll_inters(const Point& a, const Point& b, const Point& c, const Point& d, short mode,
               Point* result) {
    const LinePair pair(a, b, c, d);
    // Parallel lines have no single crossing, and t() and s() would divide by a value at or near
    // zero, so they are handled before any division.
    if (std::fabs(pair.den) < TOLERANCE) {
        if (mode != 10 && mode != 11) return false;
        const bool collinear =
            std::fabs((c.y - a.y) * pair.dx - (c.x - a.x) * pair.dy) <= TOLERANCE;
        if (!collinear || !checkPointOnLine(c, d, b)) return false;
        if (result) *result = b;
        return true;
    }
    const double t = pair.t();
    // The point is written before the range test, so result holds the crossing of the infinite
    // lines even when the function then returns false.
    if (result) result->init(a.x + t * pair.dx, a.y + t * pair.dy);
    switch (mode) {
        case 0:
            return true;
        case 1:
        case 11:
            return inSegmentRange(t);
        default:
            return inSegmentRange(t) && inSegmentRange(pair.s());
    }
}

bool ray_l_inters(const Point& a, const Point& b, const Point& c, const Point& d, Point* result) {
    double t, s;
    // The order of the points matters: t belongs to the segment a-b and must lie between both
    // ends, while s belongs to the ray from c and has only a lower limit.
    return rayIntersection(a, b, c, d, result, t, s) && inSegmentRange(t) && inRayRange(s);
}

bool ray_ray_inters(const Point& a, const Point& b, const Point& c, const Point& d, Point* result) {
    double t, s;
    return rayIntersection(a, b, c, d, result, t, s) && inRayRange(t) && inRayRange(s);
}

bool rayx_l_inters(const Point& a, const Point& b, const Point& c, const Point& d, Point* result) {
    double t, s;
    return rayIntersection(a, b, c, d, result, t, s) && inRayRange(s);
}

short checkPointOnRay(const Point& a, const Point& b, const Point& p) {
    // One coordinate is enough because p is on the line, and choosing one in which a and b differ
    // avoids dividing by zero. With a (0,0), b (2,0) and p (-1,0) the quotient is -0.5, so p lies
    // behind the start. Coinciding a and b give no direction and answer 0.
    if (a.x != b.x) return (p.x - a.x) / (b.x - a.x) >= -TOLERANCE ? 1 : 0;
    if (a.y != b.y) return (p.y - a.y) / (b.y - a.y) >= -TOLERANCE ? 1 : 0;
    return 0;
}

bool checkPointOnLine(const Point& a, const Point& b, const Point& p) {
    // fmin and fmax make the test independent of the order of a and b. The tolerance keeps
    // horizontal and vertical segments, whose box has no thickness, from rejecting points through
    // rounding.
    return p.x >= std::fmin(a.x, b.x) - TOLERANCE && p.x <= std::fmax(a.x, b.x) + TOLERANCE &&
           p.y >= std::fmin(a.y, b.y) - TOLERANCE && p.y <= std::fmax(a.y, b.y) + TOLERANCE;
}

short al_inters(const Point& centre, double start, double end, double radius, const Point& p1,
                const Point& p2, short mode, Point* const result) {
    // Points this close give no usable direction, and the squared length divided by below could be
    // zero. The mode plays no part in this case.
    if (p1 == p2) {
        if (distance(p1, centre) != radius) return 0;
        result[0] = p1;
        return checkPointOnArc(start, end, centre.angleTo(p1)) ? 1 : 0;
    }

    const double dx = p2.x - p1.x;
    const double dy = p2.y - p1.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Parameter of the foot of the perpendicular from the centre. For p1 (0,0), p2 (4,0), centre
    // (1,2) and radius 2 it is 4 / 16 = 0.25, so the foot is (1,0). Its distance to the centre
    // equals the radius, which makes the line a tangent with one touching point.
    const double footT = ((centre.x - p1.x) * dx + (centre.y - p1.y) * dy) / lengthSquared;
    result[0].init(p1.x + footT * dx, p1.y + footT * dy);
    if (std::fabs(radius - distance(centre, result[0])) <= TOLERANCE) {
        result[1] = result[0];
    } else {
        // Putting p1 + u(p2 - p1) into the circle equation gives a quadratic in u. For p1 (0,0),
        // p2 (4,0), centre (2,0) and radius 1 it is 16u² - 16u + 3 = 0, so u is 0.25 and 0.75 and
        // the points are (1,0) and (3,0).
        const double b = 2 * ((p1.y - centre.y) * dy + (p1.x - centre.x) * dx);
        const double c = distanceSquared(p1, centre) - radius * radius;
        double u1, u2;
        if (quadraticEqu(lengthSquared, b, c, u1, u2) < 1) return 0;
        result[0].init(p1.x + u1 * dx, p1.y + u1 * dy);
        result[1].init(p1.x + u2 * dx, p1.y + u2 * dy);
    }

    normalizeAngle(start);
    normalizeAngle(end);
    // Puts the end above the start, so an arc from 270 to 90 degrees runs from 270 to 450. Equal
    // angles, as well as 0 and a full turn, become one whole turn instead of an empty arc.
    end = liftAngle(end, start + TOLERANCE);

    bool qualifies[2];
    for (int i = 0; i < 2; ++i) {
        const Point& candidate = result[i];
        auto onArc = [&] { return checkPointOnArc(start, end, centre.angleTo(candidate)); };
        switch (mode) {
            case 1:
                qualifies[i] = onArc() && checkPointOnLine(p1, p2, candidate);
                break;
            case 2:
                qualifies[i] = onArc();
                break;
            case 3:
                qualifies[i] = onArc() && checkPointOnRay(p1, p2, candidate) == 1;
                break;
            case 4:
                qualifies[i] = checkPointOnRay(p1, p2, candidate) == 1;
                break;
            case 5:
                qualifies[i] = checkPointOnLine(p1, p2, candidate);
                break;
            default:
                qualifies[i] = true;
                break;
        }
    }
    return compact(qualifies[0], qualifies[1], result);
}

namespace {

// The endpoints of arc 2 against those of arc 1: the first coinciding pair, or 0.
short commonEndpoint(const Point& centre1, double start1, double end1, double radius1,
                     const Point& centre2, double start2, double end2, double radius2,
                     Point* const result) {
    const Point s1 = polarPoint(centre1, radius1, start1);
    const Point e1 = polarPoint(centre1, radius1, end1);
    const Point s2 = polarPoint(centre2, radius2, start2);
    const Point e2 = polarPoint(centre2, radius2, end2);
    // The order decides which point is reported when several pairs coincide. The point of arc 2 is
    // the one copied out.
    const Point* pairs[4][2] = {{&s2, &s1}, {&e2, &s1}, {&s2, &e1}, {&e2, &e1}};
    for (const auto& pair : pairs) {
        if (*pair[0] == *pair[1]) {
            result[0] = *pair[0];
            return 1;
        }
    }
    return 0;
}

}  // namespace

short aa_inters(const Point& centre1, double start1, double end1, double radius1,
                const Point& centre2, double start2, double end2, double radius2, short mode,
                Point* const result) {
    // Concentric circles have no line through their centres to build on. Only equal radii in modes
    // 3 and 4 can answer here, with the end of arc 1 in mode 3 or its start in mode 4, if that
    // angle lies on arc 2.
    if (centre1 == centre2) {
        if ((mode != 3 && mode != 4) || !(std::fabs(radius1 - radius2) < TOLERANCE)) return 0;
        const double test = mode == 3 ? end1 : start1;
        if (std::fabs(test - start2) <= TOLERANCE || std::fabs(test - end2) <= TOLERANCE ||
            checkPointOnArc(start2, end2, test)) {
            result[0] = polarPoint(centre1, radius1, test);
            return 1;
        }
        return 0;
    }

    const double d = distance(centre1, centre2);
    const double radiusGap = std::fabs(radius1 - radius2);
    // Leaves when the circles are too far apart or one lies inside the other without touching. The
    // endpoint comparison at the bottom is not reached then.
    if (d > radius1 + radius2 + TOLERANCE || d - radiusGap < -TOLERANCE) return 0;

    if (d - radiusGap <= TOLERANCE) {
        // For inner contact the touching point lies on the ray from the larger circle's centre
        // through the smaller one's. Centres (0,0) and (2,0) with radii 3 and 1 touch at (3,0).
        const double towardSmaller =
            radius1 <= radius2 ? centre2.angleTo(centre1) : centre1.angleTo(centre2);
        result[0] = result[1] = polarPoint(centre1, radius1, towardSmaller);
    } else if (d > radius1 + radius2 - TOLERANCE) {
        result[0] = result[1] = polarPoint(centre1, radius1, centre1.angleTo(centre2));
    } else {
        const double alpha = centre1.angleTo(centre2);
        // v is the signed distance from centre1 to the common chord, and h is half the chord.
        // Centres (0,0) and (6,0) with both radii 5 give v = 3 and h = 4, so the points are (3,4)
        // and (3,-4). A negative v puts the chord on the far side of centre1, which polarPoint
        // handles as a negative radius.
        const double v = (d * d + radius1 * radius1 - radius2 * radius2) / (2 * d);
        // Rounding can leave a tiny negative square where the circles nearly touch.
        const double squared = radius1 * radius1 - v * v;
        const double h = squared > 0 ? std::sqrt(squared) : 0;
        const Point base = polarPoint(centre1, v, alpha);
        result[0] = polarPoint(base, h, alpha + HALF_PI);
        result[1] = polarPoint(base, -h, alpha + HALF_PI);
    }

    if (mode == 0) return result[0] == result[1] ? 1 : 2;
    if (mode >= 1 && mode <= 4) {
        normalizeAngle(start1);
        normalizeAngle(end1);
        end1 = liftAngle(end1, start1 + TOLERANCE);
        normalizeAngle(start2);
        normalizeAngle(end2);
        end2 = liftAngle(end2, start2 + TOLERANCE);
        bool qualifies[2];
        for (int i = 0; i < 2; ++i) {
            qualifies[i] = checkPointOnArc(start1, end1, centre1.angleTo(result[i])) &&
                           (mode == 2 || checkPointOnArc(start2, end2, centre2.angleTo(result[i])));
        }
        const short count = compact(qualifies[0], qualifies[1], result);
        // When no candidate qualifies, the endpoints are still compared, so arcs that meet just at
        // their ends can be found there.
        if (count > 0) return count;
    }
    return commonEndpoint(centre1, start1, end1, radius1, centre2, start2, end2, radius2, result);
}

}  // namespace kiv::geo
