#pragma once
// Plane geometry on Qt points: arcs, bulges, distances, perpendicular feet and the like.
// Angles are radians from +x towards +y; arcs run counter-clockwise from start to end angle.

#include <QPointF>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

// Where a point lies against the box spanned by two corners.
enum EInBox {
    INBOX_INSIDE = 0,
    INBOX_CORNER = 1,
    INBOX_LEFT = 2,
    INBOX_RIGHT = 3,
    INBOX_ABOVE = 4,
    INBOX_BELOW = 5,
    INBOX_BOUNDARY = 6,
};

KIV_API bool calcAngleForBlackHigh(double r, double h, double& angle);
KIV_API int calcBulgByAngle(double startAngle, double endAngle, double& bulge);
KIV_API int calcBulgBySCE(const QPointF& start, const QPointF& center, const QPointF& end, bool ccw,
                          double& bulge);
KIV_API bool calcCenterBy3P(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                            QPointF& center, double& radius, double& startAngle, double& endAngle);
KIV_API bool calcCenterBy3P(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                            QPointF& center, double* radius, double* bulge);
KIV_API bool calcCenterByBulg(const QPointF& p1, const QPointF& p2, double bulge, QPointF& center,
                              double* radius, QPointF* arcMiddle);
KIV_API void calcOffsetPoint(const QPointF& p1, const QPointF& p2, const QPointF& p3, double w1,
                             double w2, double w3, QPointF& left, QPointF& right);
KIV_API double distancePtoArc(const QPointF& p, const QPointF& center, double radius,
                              double startAngle, double endAngle);
KIV_API double distancePtoL(const QPointF& p, const QPointF& a, const QPointF& b);
KIV_API double distancePtoSegment(const QPointF& p, const QPointF& a, const QPointF& b);
KIV_API void divideArcToPoints(const QPointF& center, double radius, double startAngle,
                               double endAngle, int count, std::vector<QPointF>& out);
KIV_API void getArcRect(const QPointF& center, double radius, double startAngle, double endAngle,
                        QPointF& minCorner, QPointF& maxCorner);
bool getPointPerToArc(const QPointF& p, const QPointF& center, double radius, double startAngle,
                      double endAngle, QPointF& foot);
KIV_API bool getPointPerToLine(const QPointF& p, const QPointF& a, const QPointF& b, QPointF& foot);
KIV_API bool getPointPerToLineSeg(const QPointF& p, const QPointF& a, const QPointF& b,
                                  QPointF& foot);
KIV_API EInBox inBox(const QPointF& p, const QPointF& a, const QPointF& b);
KIV_API bool polygonIsCCW(const QPointF* points, int count);
// 1 when p lies left of a->b, -1 right, 0 on the line (within 1e-7).
KIV_API int preftoL(const QPointF& p, const QPointF& a, const QPointF& b);
KIV_API short quadraticEqu(double a, double b, double c, double& x1, double& x2);
// Reads "x,y" or "d<angle", optionally after '@': 0 invalid, 1 absolute, 2 relative.
KIV_API int str2Coords(const char* text, double& x, double& y);

}  // namespace kx
