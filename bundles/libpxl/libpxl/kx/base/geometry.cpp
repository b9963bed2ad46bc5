/*
 * Computes arcs, bulges, distances, perpendicular feet and point positions, and parses typed
 * coordinates. A bulge is the tangent of a quarter of an arc's sweep, so a half circle has bulge
 * 1. Most arc functions take angles from direction, which lie in [0, 2pi), and raise them with
 * liftTo so that a plain comparison tells whether an angle falls on the arc. Centres, feet and
 * offset corners all come from intersect. Results go to reference or pointer parameters, and the
 * return value tells whether they are usable.
 */
#include "kx/base/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/clocale.h"

namespace kx {

namespace {

const double kPi = std::atan2(0.0, -1.0);
const double kTwoPi = 2 * kPi;
const double kHalfPi = kPi / 2;
const double kDegree = kPi / 180;
constexpr double kTolerance = 1e-7;
constexpr double kSegmentEnd = 1.0000001;
constexpr double kFlatEdge = static_cast<double>(0.0001f);

double length(const QPointF& v) {
    return std::sqrt(v.x() * v.x() + v.y() * v.y());
}
double squaredLength(const QPointF& v) {
    return v.x() * v.x() + v.y() * v.y();
}
QPointF polar(double radius, double angle) {
    return QPointF(radius * std::cos(angle), radius * std::sin(angle));
}

// The angle brought into [0, 2pi), snapped to 0 within the tolerance of either end.
double normalise(double angle) {
    if (!std::isfinite(angle)) return angle;
    // fmod keeps the sign, so -pi/2 stays negative until a full turn makes it 3pi/2.
    angle = std::fmod(angle, kTwoPi);
    if (angle < 0) angle += kTwoPi;
    // Without the snap, rounding could turn direction 0 into almost 2pi and put a point at the
    // wrong end of an arc.
    if (angle < kTolerance || kTwoPi - angle < kTolerance) angle = 0;
    return angle;
}

double direction(const QPointF& from, const QPointF& to) {
    return normalise(std::atan2(to.y() - from.y(), to.x() - from.x()));
}

// The first value of angle + k·2pi (k a whole number) that is not below floor.
double liftTo(double angle, double floor) {
    if (!std::isfinite(angle) || !std::isfinite(floor) || angle >= floor) return angle;
    // For angle 1 and floor 7 the quotient is about 0.95, rounded up to one turn: 7.28.
    double lifted = angle + std::ceil((floor - angle) / kTwoPi) * kTwoPi;
    // Rounding in the product can leave the result just under floor; one more turn restores the
    // guarantee.
    if (lifted < floor) lifted += kTwoPi;
    return lifted;
}

// The value of angle + k·2pi (k any whole number) nearest above or at floor.
double firstNotBelow(double angle, double floor) {
    // Unlike liftTo this also lowers the angle: 7 with floor 0 becomes about 0.72.
    if (!std::isfinite(angle) || !std::isfinite(floor)) return angle;
    double value = angle + std::ceil((floor - angle) / kTwoPi) * kTwoPi;
    if (value < floor) value += kTwoPi;
    if (value - kTwoPi >= floor) value -= kTwoPi;
    return value;
}

// Intersection of the lines p1p2 and p3p4; with asSegment the first one is taken as a segment
// and the result is true only within it (the point is written in either case).
bool intersect(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4,
               QPointF& out, bool asSegment) {
    // Solves p1 + t·a = p3 + u·(p4 - p3) by Cramer's rule; b is p3 - p4, so that both unknowns
    // stand on the same side.
    const QPointF a = p2 - p1, b = p3 - p4, c = p3 - p1;
    const double d = a.x() * b.y() - b.x() * a.y();
    // d is the cross product of the two directions, so this limit depends on their lengths as well
    // as on the angle between them. out stays untouched here.
    if (std::fabs(d) < kTolerance) return false;
    const double t = (c.x() * b.y() - b.x() * c.y()) / d;
    const double u = (a.x() * c.y() - c.x() * a.y()) / d;
    out = t >= u ? p1 + t * a : p3 + u * (p4 - p3);
    return !asSegment || (t >= -kTolerance && t <= kSegmentEnd);
}

// The centre of the circle through three distinct, non-collinear points.
bool circleCentre(const QPointF& p1, const QPointF& p2, const QPointF& p3, QPointF& centre) {
    // The centre is where the perpendicular bisectors of p1p2 and p2p3 cross. Equal or collinear
    // points have no such crossing.
    if (p1 == p2 || p2 == p3 || p1 == p3 || preftoL(p1, p2, p3) == 0) return false;
    const QPointF m12 = (p1 + p2) / 2, m23 = (p2 + p3) / 2;
    const QPointF d12(-(p2.y() - p1.y()), p2.x() - p1.x());
    const QPointF d23(-(p3.y() - p2.y()), p3.x() - p2.x());
    return intersect(m12, m12 + d12, m23, m23 + d23, centre, false);
}

// Winding of q against the closed polygon: 0 on its boundary, -1 outside, 1 inside with
// counter-clockwise winding, 2 inside with clockwise winding.
int winding(const QPointF& q, const QPointF* points, int count) {
    // Numbers the quadrants around q counter-clockwise. The borders are half open, so every point
    // other than q belongs to exactly one.
    auto quadrant = [&q](const QPointF& v) {
        if (v.x() > q.x() && v.y() >= q.y()) return 0;
        if (v.x() <= q.x() && v.y() > q.y()) return 1;
        if (v.x() < q.x() && v.y() <= q.y()) return 2;
        return 3;
    };
    for (int i = 0; i < count; ++i)
        if (points[i].x() == q.x() && points[i].y() == q.y()) return 0;
    int sum = 0;
    for (int i = 0; i < count; ++i) {
        const QPointF& from = points[i];
        const QPointF& to = points[(i + 1) % count];
        const int c = quadrant(from), a = quadrant(to);
        // 1 means the edge moves one quadrant counter-clockwise, 3 one clockwise, and 2 to the
        // opposite one. A single counter-clockwise loop around q adds up to 4.
        const int step = (a - c + 4) % 4;
        if (step == 1) {
            ++sum;
        } else if (step == 3) {
            // Steps to a neighbouring quadrant cannot pass through q, so only the opposite case
            // below has to look for q on the edge.
            --sum;
        } else if (step == 2) {
            if (std::fabs(from.y() - to.y()) < kFlatEdge) return 0;
            // x is where the edge crosses the horizontal line through q. Its side of q, together
            // with the edge's direction, tells which way round the two quadrants were passed.
            const double x =
                from.x() + (q.y() - from.y()) * (to.x() - from.x()) / (to.y() - from.y());
            if (x == q.x()) return 0;
            const bool goingDown = c <= 1;
            if (x > q.x())
                sum += goingDown ? -2 : 2;
            else
                sum += goingDown ? 2 : -2;
        }
    }
    if (sum == 0) return -1;
    return sum > 0 ? 1 : 2;
}

// Reads a whole text as a C-locale number.
bool readNumber(const std::string& text, double& out) {
    // Makes '.' the decimal point whatever locale the program runs in.
    platform::ScopedCLocale cLocale;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // Trailing characters make the text invalid, and out then keeps its value.
    if (!end || *end != '\0') return false;
    out = value;
    return true;
}

}  // namespace

// Gives the central angle of a circle segment of height h: r = 2 and h = 1 give 2·acos(0.5), or
// 120 degrees. When h reaches the radius, angle is left unset.
bool calcAngleForBlackHigh(double r, double h, double& angle) {
    if (r <= h) return false;
    angle = 2 * std::acos((r - h) / r);
    return true;
}

int calcBulgByAngle(double startAngle, double endAngle, double& bulge) {
    double sweep = endAngle - startAngle;
    // An arc that passes angle 0 has its end below its start: 3pi/2 to 0 gives -3pi/2, raised to
    // pi/2, and so a bulge of about 0.414.
    if (sweep < 0) sweep = liftTo(sweep, 0);
    bulge = std::tan(sweep / 4);
    return 1;
}

int calcBulgBySCE(const QPointF& start, const QPointF& center, const QPointF& end, bool ccw,
                  double& bulge) {
    const double r = length(start - center);
    // end only supplies a direction; the arc's real end is the point at that angle on the circle
    // through start.
    const QPointF projected = center + polar(r, direction(center, end));
    // h is half the chord and l the distance from the centre to the chord, so r - l and r + l are
    // the heights of the shorter and the longer arc.
    const double h = length(start - projected) / 2;
    const double l = r > h ? std::sqrt(r * r - h * h) : 0;
    // Positive when the centre lies left of the chord from start, where the counter-clockwise arc
    // is the shorter one.
    const double t = (center.y() - start.y()) * (projected.x() - start.x()) -
                     (center.x() - start.x()) * (projected.y() - start.y());
    const bool shorter = (ccw && t > kTolerance) || (!ccw && t <= kTolerance);
    // For start (1,0), centre (0,0), end (0,1) and ccw, r = 1 and h = l = 0.707, giving 0.414. ccw
    // selects the arc; it does not put a sign on the result.
    bulge = shorter ? (r - l) / h : (r + l) / h;
    return 1;
}

bool calcCenterBy3P(const QPointF& p1, const QPointF& p2, const QPointF& p3, QPointF& center,
                    double& radius, double& startAngle, double& endAngle) {
    QPointF c;
    if (!circleCentre(p1, p2, p3, c)) return false;
    double start = direction(c, p1), mid = direction(c, p2), end = direction(c, p3);
    // Both angles are measured onwards from start, so their order shows whether p2 is met before
    // p3.
    mid = liftTo(mid, start);
    end = liftTo(end, start);
    // p3 comes before p2, so the points run clockwise. Swapping the ends describes the same arc
    // counter-clockwise.
    if (end < mid) std::swap(start, end);
    center = c;
    radius = length(c - p1);
    startAngle = start;
    endAngle = end;
    return true;
}

// radius and bulge may be null. The bulge describes the arc from p1 through p2 to p3 and is
// negative when that runs clockwise.
bool calcCenterBy3P(const QPointF& p1, const QPointF& p2, const QPointF& p3, QPointF& center,
                    double* radius, double* bulge) {
    QPointF c;
    if (!circleCentre(p1, p2, p3, c)) return false;
    center = c;
    const double r = length(c - p1);
    if (radius) *radius = r;
    if (!bulge) return true;

    const double chord = length(p1 - p3);
    // Written as a negated test so that a NaN chord also ends here.
    if (!(chord > 0)) {
        *bulge = 0;
        return true;
    }
    double a1 = direction(c, p1), am = direction(c, p2), a3 = direction(c, p3);
    am = liftTo(am, a1);
    a3 = liftTo(a3, a1);
    bool counterClockwise = true;
    // For a clockwise arc a1 must lie above a3, or the mean angle below would fall on the side
    // away from p2. With angles 0, pi and pi/2, a1 becomes 2pi and the mean 5pi/4.
    if (a3 < am) {
        counterClockwise = false;
        a3 = normalise(a3);
        a1 = liftTo(a1, a3);
    }
    const QPointF middle = c + polar(r, (a1 + a3) / 2);
    // The arc's height over half its chord equals the tangent of a quarter of its sweep.
    const double sagitta = length(middle - (p1 + p3) / 2);
    *bulge = 2 * sagitta / chord * (counterClockwise ? 1 : -1);
    return true;
}

bool calcCenterByBulg(const QPointF& p1, const QPointF& p2, double bulge, QPointF& center,
                      double* radius, QPointF* arcMiddle) {
    const double f = length(p1 - p2) / 2;
    // A zero bulge is a straight line and equal points have no chord, so neither has a centre.
    if (bulge == 0 || !(f > 0)) return false;
    const double alpha = direction(p1, p2) + (bulge > 0 ? kHalfPi : -kHalfPi);
    // s is the arc's height. For p1 (0,0), p2 (2,0) and bulge 0.5: f = 1, s = 0.5, r = 1.25, and
    // the centre is (1, 0.75).
    const double s = std::fabs(bulge) * f;
    const double r = (s * s + f * f) / (2 * s);
    // A positive bulge puts the centre left of p1p2. Beyond a half circle s exceeds r, and the
    // negative distance moves it to the other side.
    const QPointF c = (p1 + p2) / 2 + polar(r - s, alpha);
    center = c;
    if (radius) *radius = r;
    if (arcMiddle) {
        double a1 = direction(c, p1);
        const double a2 = direction(c, p2);
        // a1 must lie below a2 for a counter-clockwise arc and above it for a clockwise one, so
        // that their mean falls on the arc.
        if (bulge > 0 && a1 > a2) a1 -= std::ceil((a1 - a2) / kTwoPi) * kTwoPi;
        if (bulge < 0 && a1 < a2) a1 = liftTo(a1, a2);
        *arcMiddle = c + polar(r, (a1 + a2) / 2);
    }
    return true;
}

void calcOffsetPoint(const QPointF& p1, const QPointF& p2, const QPointF& p3, double w1, double w2,
                     double w3, QPointF& left, QPointF& right) {
    const double a1 = direction(p1, p2), a2 = direction(p2, p3);
    const double f = normalise(a1 - a2);
    // The segments continue in one direction, so their offset lines would not cross; the point
    // beside p2 is used instead. normalise has already turned differences below 1e-7 into 0.
    if ((f > kPi ? kTwoPi - f : f) < 1e-10) {
        left = p2 + polar(w2, a1 + kHalfPi);
        right = p2 + polar(w2, a1 - kHalfPi);
        return;
    }
    // Offsets both segments to the left, then to the right, and takes the crossings. For (0,0),
    // (2,0), (2,2) and widths of 0.5, left is (1.5, 0.5) and right (2.5, -0.5). Where the lines do
    // not cross, that output keeps the caller's value.
    for (const double turn : {kHalfPi, -kHalfPi}) {
        const QPointF u = polar(1, a1 + turn), v = polar(1, a2 + turn);
        QPointF corner;
        if (intersect(p1 + w1 * u, p2 + w2 * u, p2 + w2 * v, p3 + w3 * v, corner, false))
            (turn > 0 ? left : right) = corner;
    }
}

double distancePtoArc(const QPointF& p, const QPointF& center, double radius, double startAngle,
                      double endAngle) {
    QPointF foot;
    if (getPointPerToArc(p, center, radius, startAngle, endAngle, foot))
        return std::fabs(length(p - center) - radius);
    // With no perpendicular foot on the arc, the nearer of its two ends decides.
    const double toStart = length(p - (center + polar(radius, startAngle)));
    const double toEnd = length(p - (center + polar(radius, endAngle)));
    return std::min(toStart, toEnd);
}

double distancePtoL(const QPointF& p, const QPointF& a, const QPointF& b) {
    // The limit applies to the squared length: points closer than about 0.0003 count as one.
    if (squaredLength(a - b) < kTolerance) return length(p - a);
    const QPointF pa = a - p, pb = b - p;
    // The cross product is twice the area of the triangle p, a, b; dividing by its base gives the
    // height.
    return std::fabs(pa.x() * pb.y() - pa.y() * pb.x()) / length(b - a);
}

double distancePtoSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
    const QPointF ab = b - a, ap = p - a;
    // k is the projection of ap on ab times the length of ab: up to 0 the nearest point is a, from
    // ab2 on it is b. Equal a and b give k = 0, so the division below is not reached.
    const double k = ab.x() * ap.x() + ab.y() * ap.y();
    if (k <= 0) return length(ap);
    const double ab2 = squaredLength(ab);
    if (k >= ab2) return length(p - b);
    // Rounding may push a point on the segment a hair below zero.
    return std::sqrt(std::max(0.0, squaredLength(ap) - k * k / ab2));
}

// Appends count + 1 points to out without clearing it; a count below 1 is taken as 1.
void divideArcToPoints(const QPointF& center, double radius, double startAngle, double endAngle,
                       int count, std::vector<QPointF>& out) {
    const int steps = count < 1 ? 1 : count;
    const double step = (endAngle - startAngle) / steps;
    for (int i = 0; i < steps; ++i) out.push_back(center + polar(radius, startAngle + i * step));
    // The last point is computed from endAngle itself, so rounding in step cannot shift it.
    out.push_back(center + polar(radius, endAngle));
}

void getArcRect(const QPointF& center, double radius, double startAngle, double endAngle,
                QPointF& minCorner, QPointF& maxCorner) {
    const QPointF s = center + polar(radius, startAngle);
    const QPointF e = center + polar(radius, endAngle);
    QPointF lo(std::min(s.x(), e.x()), std::min(s.y(), e.y()));
    QPointF hi(std::max(s.x(), e.x()), std::max(s.y(), e.y()));
    // An arc can reach beyond its two ends only where it crosses an axis direction. From -pi/4 to
    // pi/4 only angle 0 lies inside, which adds the rightmost point.
    for (const double axis : {0.0, kHalfPi, kPi, 3 * kHalfPi}) {
        const double angle = firstNotBelow(axis, startAngle);
        if (angle < endAngle) {
            const QPointF q = center + polar(radius, angle);
            lo = QPointF(std::min(lo.x(), q.x()), std::min(lo.y(), q.y()));
            hi = QPointF(std::max(hi.x(), q.x()), std::max(hi.y(), q.y()));
        }
    }
    minCorner = lo;
    maxCorner = hi;
}

// endAngle must not be below startAngle, or both tests fail. foot is written only on success.
bool getPointPerToArc(const QPointF& p, const QPointF& center, double radius, double startAngle,
                      double endAngle, QPointF& foot) {
    const double theta = liftTo(direction(center, p), startAngle);
    if (theta <= endAngle) {
        foot = center + polar(radius, theta);
        return true;
    }
    // The line through p and the centre meets the circle twice; the far crossing is tried only
    // when the near one is off the arc.
    const double opposite = liftTo(normalise(theta + kPi), startAngle);
    if (opposite <= endAngle) {
        foot = center + polar(radius, opposite);
        return true;
    }
    return false;
}

bool getPointPerToLine(const QPointF& p, const QPointF& a, const QPointF& b, QPointF& foot) {
    if (a.x() == b.x() && a.y() == b.y()) return false;
    const QPointF normal(-(b.y() - a.y()), b.x() - a.x());
    // The determinant in intersect is here the squared length of ab, so points closer than about
    // 0.0003 also give false.
    return intersect(a, b, p, p + normal, foot, false);
}

bool getPointPerToLineSeg(const QPointF& p, const QPointF& a, const QPointF& b, QPointF& foot) {
    if (a.x() == b.x() && a.y() == b.y()) return false;
    const QPointF normal(-(b.y() - a.y()), b.x() - a.x());
    // foot may be written even when false is returned, namely when it lies beyond the segment.
    return intersect(a, b, p, p + normal, foot, true);
}

EInBox inBox(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double minX = std::min(a.x(), b.x()), maxX = std::max(a.x(), b.x());
    const double minY = std::min(a.y(), b.y()), maxY = std::max(a.y(), b.y());
    const double x = p.x(), y = p.y();
    const bool insideX = minX < x && x < maxX, insideY = minY < y && y < maxY;
    if (insideX && insideY) return INBOX_INSIDE;
    if (minX <= x && x <= maxX && minY <= y && y <= maxY) return INBOX_BOUNDARY;
    // p is outside the box from here on. The strips exclude their borders, so a point left of the
    // box at exactly minY is a corner case.
    if (insideY) return x < minX ? INBOX_LEFT : INBOX_RIGHT;
    if (insideX) return y > maxY ? INBOX_ABOVE : INBOX_BELOW;
    return INBOX_CORNER;
}

// Tries the centroids of three neighbouring points until one lies inside the polygon, where the
// winding shows the orientation. Too few points, or no centroid inside, count as
// counter-clockwise.
bool polygonIsCCW(const QPointF* points, int count) {
    if (!points || count <= 2) return true;
    int last = -1;
    for (int i = 0; i + 2 < count; ++i) {
        const QPointF centroid = (points[i] + points[i + 1] + points[i + 2]) / 3;
        last = winding(centroid, points, count);
        if (last == 1 || last == 2) break;
    }
    return last != 2;
}

int preftoL(const QPointF& p, const QPointF& a, const QPointF& b) {
    const double k = (p.y() - a.y()) * (b.x() - a.x()) - (b.y() - a.y()) * (p.x() - a.x());
    if (k > kTolerance) return 1;
    if (k < -kTolerance) return -1;
    return 0;
}

// Returns the number of distinct roots; with 0, x1 and x2 keep their values. With a = 0 the
// equation is solved as a linear one.
short quadraticEqu(double a, double b, double c, double& x1, double& x2) {
    if (a != 0) {
        const double d = b * b - 4 * a * c;
        if (d < -kTolerance) return 0;
        if (d < kTolerance) {
            x1 = x2 = -b / (2 * a);
            return 1;
        }
        x1 = -(b + std::sqrt(d)) / (2 * a);
        // The roots add up to -b/a. For 1, -3, 2 the first is 1, and the second follows as 3 - 1 =
        // 2.
        x2 = -(b / a + x1);
        return 2;
    }
    if (b != 0) {
        x1 = x2 = -c / b;
        return 1;
    }
    return 0;
}

int str2Coords(const char* text, double& x, double& y) {
    if (!text || !*text) return 0;
    int result = 1;
    if (*text == '@') {
        result = 2;
        ++text;
    }
    const std::string rest = text;
    const size_t comma = rest.find(',');
    if (comma != std::string::npos) {
        double value = 0;
        if (!readNumber(rest.substr(0, comma), value)) return 0;
        x = value;
        if (!readNumber(rest.substr(comma + 1), value)) return 0;
        y = value;
        return result;
    }
    const size_t angleMark = rest.find('<');
    if (angleMark == std::string::npos) return 0;
    double distance = 0, angle = 0;
    // "@5<90" gives distance 5 and angle 90 in degrees, so x is about 0, y is 5 and the result is
    // 2.
    if (!readNumber(rest.substr(0, angleMark), distance) ||
        !readNumber(rest.substr(angleMark + 1), angle))
        return 0;
    x = distance * std::cos(angle * kDegree);
    y = distance * std::sin(angle * kDegree);
    return result;
}

}  // namespace kx
