#pragma once
// Geometry of a circular arc kept in two forms: centre, radius and angles, and three grip points
// on the arc (start, middle, end). Shared by the arc, chord and pie entities.

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace kx {

// Angles are degrees, counter-clockwise on screen (y grows downwards).
struct ArcGeometry {
    QPointF centre;
    double radius = 0;
    double startAngle = 0;
    double spanAngle = 0;
    QPointF startGrip;
    QPointF middleGrip;
    QPointF endGrip;
    // The grips must be recomputed from centre, radius and angles before use.
    bool gripsStale = true;

    // The point of the circle at the angle.
    QPointF pointAt(double degrees) const;
    // Recomputes the three grips when they are stale.
    void updateGrips();
    // Puts the middle grip on the middle of the arc.
    void centreMiddleGrip();
    // The circle through the three grips; false (nothing changes) when they are collinear.
    bool updateFromGrips();
    // Whether the direction (degrees, as QLineF::angle gives it) lies within the arc.
    bool angleWithinBounds(double degrees) const;
    // The square holding the circle.
    QRectF drawingRect() const;
    // Moves to the start grip and follows the arc (grips must be current).
    void appendArc(QPainterPath& path) const;

    // The start and span in sixteenths of a degree for QPainter's arc calls, without overflow.
    int startSixteenths() const;
    int spanSixteenths() const;
};

}  // namespace kx
