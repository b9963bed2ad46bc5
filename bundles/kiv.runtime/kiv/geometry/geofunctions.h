#pragma once
// Free functions of the plane geometry: coordinate text, roots, distances, arcs, bulges,
// widened polylines, polygon orientation and box position.

#include <vector>

#include "kiv/geometry/point.h"
#include "kivcommon/api.h"

namespace kiv::geo {

// Position of a point relative to an axis-parallel box.
enum EInBox {
    INBOX_INSIDE = 0,
    INBOX_DIAGONAL = 1,
    INBOX_BEFORE_X = 2,
    INBOX_AFTER_X = 3,
    INBOX_AFTER_Y = 4,
    INBOX_BEFORE_Y = 5,
    INBOX_BORDER = 6,
};

// "x,y" or polar "r<degrees", optionally after "@" (relative). 2 relative, 1 absolute,
// 0 when the text is neither.
KIV_API int str2Coords(const char* text, double& x, double& y);

// Number of real roots of a x^2 + b x + c = 0; the roots are untouched when there are none.
KIV_API short quadraticEqu(double a, double b, double c, double& x1, double& x2);

// 1 when p lies left of the direction a->b, -1 right of it, 0 on the line.
KIV_API int preftoL(const Point& p, const Point& a, const Point& b);
KIV_API double distancePtoL(const Point& p, const Point& a, const Point& b);
KIV_API double distancePtoSegment(const Point& p, const Point& a, const Point& b);
// Foot of the perpendicular from p onto the line a-b; false only for a == b.
KIV_API bool getPointPerToLine(const Point& p, const Point& a, const Point& b, Point& foot);
// The same foot; true only when it lies on the segment a-b.
KIV_API bool getPointPerToLineSeg(const Point& p, const Point& a, const Point& b, Point& foot);

// Point of the arc on the line through p and the centre, the nearer one preferred.
KIV_API bool getPointPerToArc(const Point& p, const Point& centre, double radius, double start,
                              double end, Point& foot);
KIV_API double distancePtoArc(const Point& p, const Point& centre, double radius, double start,
                              double end);
// Bounding box of the counter-clockwise arc from start to end (end above start).
KIV_API void getArcRect(const Point& centre, double radius, double start, double end,
                        Point& minCorner, Point& maxCorner);
// Appends `count` evenly spaced points of the arc (at least the start and the end point).
KIV_API void divideArcToPoints(const Point& centre, double radius, double start, double end,
                               int count, std::vector<Point>& points);
// True when the angle lies on the counter-clockwise arc from start to end.
KIV_API bool checkPointOnArc(double start, double end, double angle);

// Circle through three points with, when asked, its radius and the bulge of the arc
// p1 -> p2 -> p3.
KIV_API bool calcCenterBy3P(const Point& p1, const Point& p2, const Point& p3, Point& centre,
                            double* radius, double* bulge);
// Circle through three points with the start and end of the counter-clockwise arc through them.
KIV_API bool calcCenterBy3P(const Point& p1, const Point& p2, const Point& p3, Point& centre,
                            double& radius, double& start, double& end);
// Centre, radius and middle point of the arc from p1 to p2 with the given bulge.
KIV_API bool calcCenterByBulg(const Point& p1, const Point& p2, double bulge, Point& centre,
                              double* radius, Point* middle);
// Magnitude of the bulge of the arc about centre from start toward end.
KIV_API int calcBulgBySCE(const Point& start, const Point& centre, const Point& end,
                          bool counterClockwise, double& bulge);
KIV_API int calcBulgByAngle(double start, double end, double& bulge);
// Included angle of an arc of the given radius and sagitta.
KIV_API bool calcAngleForBlackHigh(double radius, double height, double& angle);
// Offset points at the inner vertex p2 of a widened polyline p1 -> p2 -> p3.
KIV_API void calcOffsetPoint(const Point& p1, const Point& p2, const Point& p3, double w1,
                             double w2, double w3, Point& left, Point& right);

// True when the polygon's vertices run counter-clockwise (also for fewer than three).
KIV_API bool polygonIsCCW(const Point* points, int count);
KIV_API EInBox inBox(Point& p, const Point& a, const Point& b);

}  // namespace kiv::geo
