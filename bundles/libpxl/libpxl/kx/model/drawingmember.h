#pragma once
// What a drawing asks of the objects it holds that have a shape: painting, hit tests, selection,
// bounds, moves, regeneration, design-time visibility and the parts of their drawing-tree node
// beyond their properties. The entities above this layer implement it; a drawing reaches its
// members only through it.

#include <vector>

#include "kivcommon/api.h"

class QPainter;
class QPointF;
class QPolygonF;
class QRect;
class QRectF;
class QTransform;

namespace kx {

class Data;
class EntityMouseEvent;
class IEntityDecorator;
class IEntityFilter;
class IModelView;
class View;

class KIV_API IDrawingMember {
public:
    virtual ~IDrawingMember() = default;

    virtual void draw(View& view, QPainter& painter) = 0;
    // Design painting; the editor decorates what it paints.
    virtual void drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) = 0;
    // How a member meets a mouse event: missed, hit, or hit and taking the event (it listens to
    // one of the event kinds or routed an event to a part of it).
    enum class EventHit { Missed, Hit, Takes };
    // Hit test for mouse events with filled shapes, adding the events routed to its parts; point
    // and tolerance in the drawing's coordinates.
    virtual EventHit hitForEvent(View& view, const QPointF& point, double tolerance,
                                 std::vector<EntityMouseEvent>& events, int level,
                                 unsigned eventKinds) = 0;
    // Hit test for picking.
    virtual bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                          bool fill, int statusMask) = 0;
    // Inside (window) or, with crossing, also touched by the polygon.
    virtual bool select(View& view, const QPolygonF& polygon, bool crossing) = 0;
    // The bounds in the coordinates of the drawing that holds the member.
    virtual QRectF boundsInDrawing() const = 0;
    // The widget pixels the member covered in the view's latest paint on its widget, with a
    // margin for pens and antialiasing; false when that paint did not draw it.
    virtual bool paintedArea(const IModelView& view, QRect& area) const = 0;
    // The pixels it covers now, under the placement of that last paint.
    virtual bool currentArea(const IModelView& view, QRect& area) const = 0;

    virtual void translate(double dx, double dy) = 0;
    virtual void transform(const QTransform& transform) = 0;
    // Marks the cached geometry of the member and of its containers out of date.
    virtual void regen() const = 0;

    virtual bool isDesignEntity() const = 0;
    // Shows or hides the member when it is a design-time entity, and the design-time entities
    // inside it.
    virtual void setShowDesignEntity(bool show) = 0;

    // Told that its properties were read from its node of a drawing tree; reads what else the
    // node holds for it.
    virtual void onNodeRead(const Data& node) = 0;
    // Writes what the member keeps beyond its properties into its node.
    virtual void writeNode(Data& node) const = 0;
};

}  // namespace kx
