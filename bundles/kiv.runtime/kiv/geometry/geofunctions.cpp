#include "kiv/geometry/geofunctions.h"

#include <locale.h>
#include <cmath>
#include <cstdlib>
#include <string>

#include "kiv/geometry/geometry.h"
#include "kiv/geometry/intersections.h"
#include "kiv/geometry/pointmath.h"

namespace kiv::geo {

namespace {

// A whole number in the C locale: leading white space allowed, nothing after it.
bool parseWholeNumber(const std::string& text, double& value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const char* begin = text.c_str();
    char* end = nullptr;
    const double parsed = strtod_l(begin, &end, cLocale);
    if (end == begin || *end != '\0') return false;
    value = parsed;
    return true;
}

// Winding of the polygon around t in quarter turns; `onBorder` is set when t lies on an edge.
int windingAround(const Point* points, int count, const Point& t, bool& onBorder) {
    // The original tolerance was a single-precision 0.0001.
    const double flatEdge = static_cast<double>(0.0001f);
    auto quadrant = [&t](const Point& v) {
        if (v.x > t.x && v.y >= t.y) return 0;
        if (v.x <= t.x && v.y > t.y) return 1;
        if (v.x < t.x && v.y <= t.y) return 2;
        return 3;
    };
    onBorder = false;
    for (int i = 0; i < count; ++i) {
        if (points[i].x == t.x && points[i].y == t.y) {
            onBorder = true;
            return 0;
        }
    }
    int winding = 0;
    for (int i = 0; i < count; ++i) {
        const Point& v1 = points[i];
        const Point& v2 = points[(i + 1) % count];
        const int q1 = quadrant(v1);
        const int change = quadrant(v2) - q1;
        if (change == 1 || change == -3) {
            winding += 1;
        } else if (change == -1 || change == 3) {
            winding -= 1;
        } else if (change == 2 || change == -2) {
            if (std::fabs(v2.y - v1.y) < flatEdge) {
                onBorder = true;
                return 0;
            }
            const double crossX = v1.x + (t.y - v1.y) * (v2.x - v1.x) / (v2.y - v1.y);
            if (crossX == t.x) {
                onBorder = true;
                return 0;
            }
            const bool upperStart = q1 == 0 || q1 == 1;
            if (crossX > t.x) {
                winding += upperStart ? -2 : 2;
            } else {
                winding += upperStart ? 2 : -2;
            }
        }
    }
    return winding;
}

}  // namespace

int str2Coords(const char* text, double& x, double& y) {
    if (!text || !*text) return 0;
    int kind = 1;
    if (*text == '@') {
        kind = 2;
        ++text;
    }
    const std::string s(text);
    const std::size_t comma = s.find(',');
    if (comma != std::string::npos) {
        double value;
        if (!parseWholeNumber(s.substr(0, comma), value)) return 0;
        x = value;
        if (!parseWholeNumber(s.substr(comma + 1), value)) return 0;
        y = value;
        return kind;
    }
    const std::size_t less = s.find('<');
    if (less == std::string::npos) return 0;
    double radius, degrees;
    if (!parseWholeNumber(s.substr(0, less), radius) ||
        !parseWholeNumber(s.substr(less + 1), degrees)) {
        return 0;
    }
    const double angle = degrees * PI / 180;
    x = radius * std::cos(angle);
    y = radius * std::sin(angle);
    return kind;
}

short quadraticEqu(double a, double b, double c, double& x1, double& x2) {
    if (a != 0) {
        const double d = b * b - 4 * a * c;
        if (d < -TOLERANCE) return 0;
        if (d < TOLERANCE) {
            x1 = x2 = -b / (2 * a);
            return 1;
        }
        x1 = -(b + std::sqrt(d)) / (2 * a);
        x2 = -(b / a + x1);
        return 2;
    }
    if (b != 0) {
        x1 = x2 = -c / b;
        return 1;
    }
    return 0;
}

int preftoL(const Point& p, const Point& a, const Point& b) {
    const double v = (p.y - a.y) * (b.x - a.x) - (b.y - a.y) * (p.x - a.x);
    if (v > TOLERANCE) return 1;
    if (v < -TOLERANCE) return -1;
    return 0;
}

double distancePtoL(const Point& p, const Point& a, const Point& b) {
    const double lengthSquared = distanceSquared(a, b);
    if (lengthSquared < TOLERANCE) return distance(p, a);
    const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    return std::fabs(cross) / std::sqrt(lengthSquared);
}

double distancePtoSegment(const Point& p, const Point& a, const Point& b) {
    const double f = (b.x - a.x) * (p.x - a.x) + (b.y - a.y) * (p.y - a.y);
    if (f <= 0) return distance(p, a);
    const double lengthSquared = distanceSquared(a, b);
    if (f >= lengthSquared) return distance(p, b);
    // Rounding can leave a tiny negative square for a point on the line.
    const double squared = distanceSquared(p, a) - f * f / lengthSquared;
    return squared > 0 ? std::sqrt(squared) : 0;
}

namespace {

// Parameter along a->b of the foot of the perpendicular from p; false when a equals b.
bool footParameter(const Point& p, const Point& a, const Point& b, double& t) {
    if (a.x == b.x && a.y == b.y) return false;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy);
    return true;
}

}  // namespace

bool getPointPerToLine(const Point& p, const Point& a, const Point& b, Point& foot) {
    double t;
    if (!footParameter(p, a, b, t)) return false;
    foot.init(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    return true;
}

bool getPointPerToLineSeg(const Point& p, const Point& a, const Point& b, Point& foot) {
    double t;
    if (!footParameter(p, a, b, t)) return false;
    foot.init(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y));
    return t >= -TOLERANCE && t <= 1 + TOLERANCE;
}

bool getPointPerToArc(const Point& p, const Point& centre, double radius, double start, double end,
                      Point& foot) {
    const double nearAngle = centre.angleTo(p);
    if (liftAngle(nearAngle, start) <= end) {
        foot = polarPoint(centre, radius, nearAngle);
        return true;
    }
    double farAngle = nearAngle + PI;
    normalizeAngle(farAngle);
    if (liftAngle(farAngle, start) <= end) {
        foot = polarPoint(centre, radius, farAngle);
        return true;
    }
    return false;
}

double distancePtoArc(const Point& p, const Point& centre, double radius, double start,
                      double end) {
    // Only a foot in p's own direction is the nearest point; the opposite one is the farthest.
    if (liftAngle(centre.angleTo(p), start) <= end) {
        return std::fabs(distance(p, centre) - radius);
    }
    const double toStart = distance(p, polarPoint(centre, radius, start));
    const double toEnd = distance(p, polarPoint(centre, radius, end));
    return toStart < toEnd ? toStart : toEnd;
}

void getArcRect(const Point& centre, double radius, double start, double end, Point& minCorner,
                Point& maxCorner) {
    const Point first = polarPoint(centre, radius, start);
    const Point last = polarPoint(centre, radius, end);
    minCorner.init(std::fmin(first.x, last.x), std::fmin(first.y, last.y));
    maxCorner.init(std::fmax(first.x, last.x), std::fmax(first.y, last.y));
    const double axisAngles[4] = {0, HALF_PI, PI, PI + HALF_PI};
    const Point axisPoints[4] = {
        Point(centre.x + radius, centre.y), Point(centre.x, centre.y + radius),
        Point(centre.x - radius, centre.y), Point(centre.x, centre.y - radius)};
    for (int i = 0; i < 4; ++i) {
        if (liftAngle(axisAngles[i], start) < end) {
            const Point& q = axisPoints[i];
            minCorner.init(std::fmin(minCorner.x, q.x), std::fmin(minCorner.y, q.y));
            maxCorner.init(std::fmax(maxCorner.x, q.x), std::fmax(maxCorner.y, q.y));
        }
    }
}

void divideArcToPoints(const Point& centre, double radius, double start, double end, int count,
                       std::vector<Point>& points) {
    const int n = count < 2 ? 2 : count;
    const double step = (end - start) / (n - 1);
    for (int i = 0; i < n - 1; ++i) points.push_back(polarPoint(centre, radius, start + i * step));
    points.push_back(polarPoint(centre, radius, end));
}

bool checkPointOnArc(double start, double end, double angle) {
    if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(angle)) return false;
    normalizeAngle(start);
    normalizeAngle(end);
    normalizeAngle(angle);
    if (std::fabs(angle - start) <= TOLERANCE || std::fabs(angle - end) <= TOLERANCE) return true;
    angle = liftAngle(angle, start - TOLERANCE);
    while (end <= start) end += PI2;
    return angle <= end + TOLERANCE;
}

namespace {

// Centre of the circle through three points; false when two coincide or all are collinear.
bool circleCentre(const Point& p1, const Point& p2, const Point& p3, Point& centre) {
    if (p1 == p2 || p2 == p3 || p1 == p3) return false;
    const double cross = (p1.y - p2.y) * (p3.x - p2.x) - (p1.x - p2.x) * (p3.y - p2.y);
    if (std::fabs(cross) <= TOLERANCE) return false;
    const Point mid12((p1.x + p2.x) / 2, (p1.y + p2.y) / 2);
    const Point mid23((p2.x + p3.x) / 2, (p2.y + p3.y) / 2);
    const Point across12(mid12.x - (p2.y - p1.y), mid12.y + (p2.x - p1.x));
    const Point across23(mid23.x - (p3.y - p2.y), mid23.y + (p3.x - p2.x));
    return ll_inters(mid12, across12, mid23, across23, 0, &centre);
}

}  // namespace

bool calcCenterBy3P(const Point& p1, const Point& p2, const Point& p3, Point& centre,
                    double* radius, double* bulge) {
    if (!circleCentre(p1, p2, p3, centre)) return false;
    const double r = distance(centre, p1);
    if (radius) *radius = r;
    if (bulge) {
        const double chord = distance(p1, p3);
        const double b = centre.angleTo(p1);
        const double c = liftAngle(centre.angleTo(p2), b);
        double d = liftAngle(centre.angleTo(p3), b);
        double middle;
        const bool counterClockwise = d >= c;
        if (counterClockwise) {
            middle = (b + d) / 2;
        } else {
            normalizeAngle(d);
            middle = (liftAngle(b, d) + d) / 2;
        }
        const Point top = polarPoint(centre, r, middle);
        const Point chordMiddle((p1.x + p3.x) / 2, (p1.y + p3.y) / 2);
        const double value = 2 * distance(top, chordMiddle) / chord;
        *bulge = counterClockwise ? value : -value;
    }
    return true;
}

bool calcCenterBy3P(const Point& p1, const Point& p2, const Point& p3, Point& centre,
                    double& radius, double& start, double& end) {
    if (!circleCentre(p1, p2, p3, centre)) return false;
    radius = distance(centre, p1);
    start = centre.angleTo(p1);
    const double middle = liftAngle(centre.angleTo(p2), start);
    end = liftAngle(centre.angleTo(p3), start);
    if (middle > end) {
        const double first = start;
        start = end;
        end = first;
    }
    return true;
}

bool calcCenterByBulg(const Point& p1, const Point& p2, double bulge, Point& centre, double* radius,
                      Point* middle) {
    const double half = distance(p1, p2) / 2;
    if (bulge == 0 || !(half > 0)) return false;
    const double side = p1.angleTo(p2) + (bulge > 0 ? HALF_PI : -HALF_PI);
    const double sagitta = std::fabs(bulge) * half;
    const double r = (sagitta * sagitta + half * half) / (2 * sagitta);
    centre.init((p1.x + p2.x) / 2 + (r - sagitta) * std::cos(side),
                (p1.y + p2.y) / 2 + (r - sagitta) * std::sin(side));
    if (radius) *radius = r;
    if (middle) {
        double m1 = centre.angleTo(p1);
        const double m2 = centre.angleTo(p2);
        if (bulge > 0) {
            while (m2 < m1) m1 -= PI2;
        } else {
            while (m2 > m1) m1 += PI2;
        }
        *middle = polarPoint(centre, r, (m1 + m2) / 2);
    }
    return true;
}

int calcBulgBySCE(const Point& start, const Point& centre, const Point& end, bool counterClockwise,
                  double& bulge) {
    const double r = distance(centre, start);
    const Point projected = polarPoint(centre, r, centre.angleTo(end));
    const double half = distance(start, projected) / 2;
    const double l = r > half ? std::sqrt(r * r - half * half) : 0;
    const double orientation = (centre.y - start.y) * (projected.x - start.x) -
                               (centre.x - start.x) * (projected.y - start.y);
    const bool shortArc = counterClockwise ? orientation > TOLERANCE : orientation <= TOLERANCE;
    bulge = shortArc ? (r - l) / half : (r + l) / half;
    return 1;
}

int calcBulgByAngle(double start, double end, double& bulge) {
    const double sweep = liftAngle(end - start, 0);
    bulge = std::tan(sweep / 4);
    return 1;
}

bool calcAngleForBlackHigh(double radius, double height, double& angle) {
    if (radius <= height) return false;
    angle = 2 * std::acos((radius - height) / radius);
    return true;
}

void calcOffsetPoint(const Point& p1, const Point& p2, const Point& p3, double w1, double w2,
                     double w3, Point& left, Point& right) {
    const double a1 = p1.angleTo(p2);
    const double a2 = p2.angleTo(p3);
    double turn = a1 - a2;
    normalizeAngle(turn);
    const bool sameWay = std::fmin(turn, PI2 - turn) < 1e-10;
    auto offsetAt = [&](double side, Point& out) {
        const Point d1(std::cos(a1 + side), std::sin(a1 + side));
        const Point fallback(p2.x + w2 * d1.x, p2.y + w2 * d1.y);
        if (sameWay) {
            out = fallback;
            return;
        }
        const Point d2(std::cos(a2 + side), std::sin(a2 + side));
        const Point a(p1.x + w1 * d1.x, p1.y + w1 * d1.y);
        const Point b(p3.x + w3 * d2.x, p3.y + w3 * d2.y);
        const Point c(p2.x + w2 * d2.x, p2.y + w2 * d2.y);
        // Legs that turn back on themselves have no corner; keep the first leg's offset.
        if (!ll_inters(a, fallback, c, b, 0, &out)) out = fallback;
    };
    offsetAt(HALF_PI, left);
    offsetAt(-HALF_PI, right);
}

bool polygonIsCCW(const Point* points, int count) {
    if (!points || count < 3) return true;
    for (int i = 1; i <= count - 2; ++i) {
        const Point centroid((points[i - 1].x + points[i].x + points[i + 1].x) / 3,
                             (points[i - 1].y + points[i].y + points[i + 1].y) / 3);
        bool onBorder;
        const int winding = windingAround(points, count, centroid, onBorder);
        if (!onBorder && winding != 0) return winding > 0;
    }
    return true;
}

EInBox inBox(Point& p, const Point& a, const Point& b) {
    const double xmin = std::fmin(a.x, b.x), xmax = std::fmax(a.x, b.x);
    const double ymin = std::fmin(a.y, b.y), ymax = std::fmax(a.y, b.y);
    const bool withinX = xmin < p.x && p.x < xmax;
    const bool withinY = ymin < p.y && p.y < ymax;
    if (withinX && withinY) return INBOX_INSIDE;
    if (p.x < xmin) return withinY ? INBOX_BEFORE_X : INBOX_DIAGONAL;
    if (p.x > xmax) return withinY ? INBOX_AFTER_X : INBOX_DIAGONAL;
    if (p.y > ymax) return withinX ? INBOX_AFTER_Y : INBOX_DIAGONAL;
    if (p.y < ymin) return withinX ? INBOX_BEFORE_Y : INBOX_DIAGONAL;
    return INBOX_BORDER;
}

}  // namespace kiv::geo
