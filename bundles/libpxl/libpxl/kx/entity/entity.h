#pragma once
// Entities: drawing objects with a shape that can be painted, hit, selected, moved and gripped.

#include <QMatrix>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRect>
#include <QRectF>
#include <QTransform>
#include <cstdint>
#include <string>
#include <vector>

#include "kivcommon/api.h"
#include "kx/entity/entitymouseevent.h"
#include "kx/entity/gripset.h"
#include "kx/model/drawingmember.h"
#include "kx/object/dbobject.h"

class QPainter;

namespace kx {

class Data;
class DbSet;
class IEntityDecorator;
class IModelView;
class View;

// What an entity is told besides property changes.
enum EntityEvent : int {
    EntityEventCursor = 0,    // the cursor of an editor is at the point
    EntityEventGripDrop = 1,  // a grip drag ended or its preview was reset
    EntityEventChanged = 2,   // the properties were read or changed as a whole
};

// Decides which entities a picking hit test considers and accepts.
class IEntityFilter {
public:
    virtual ~IEntityFilter() = default;
    // Asked before any geometry; false leaves the entity (and a set's members) out.
    virtual bool check(DbEntity* entity, const QPointF& point, double tolerance) = 0;
    // Told that the entity was hit; false refuses the hit.
    virtual bool onHit(DbEntity* entity) = 0;
};

// Base of every drawing object with a shape: opacity, cached bounds, hit tests, polygon
// selection, transforms, grips and the chain of containing sets and inserts; the member a drawing
// asks through IDrawingMember.
class KIV_API DbEntity : public DbObject, public IDrawingMember {
public:
    DbEntity* toEntity() final { return this; }
    IDrawingMember* toDrawingMember() final { return this; }
    const IDrawingMember* toDrawingMember() const final { return this; }

    // The container chain of an entity; DbObject's status bits hold its flags.
    virtual DbEntity* parentEntity(bool crossBlocks) const;

    void draw(View& view, QPainter& painter) override;
    void drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) override;
    // Hit test for mouse events; point and tolerance in the container's coordinates.
    virtual bool hintTest(View& view, const QPointF& point, double tolerance,
                          std::vector<EntityMouseEvent>& events, int level, bool fill,
                          int eventKinds);
    // Hit test for picking; a hit is recorded as the view's selected entity.
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  bool fill, int statusMask) override;
    // Inside (window) or, with crossing, also touched by the polygon.
    bool select(View& view, const QPolygonF& polygon, bool crossing) override;
    virtual bool toParent(const QPointF& in, QPointF& out) const;
    virtual void rotate(const QPointF& centre, double angle);
    void translate(double dx, double dy) override;
    virtual void scale(const QPointF& centre, double sx, double sy);
    void transform(const QTransform& transform) override;
    virtual int getGripPoints(IGripSet& grip);
    virtual bool setGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode mode);
    // The bounds as a polygon in the container's coordinates.
    virtual bool getBoundRect(QPolygonF& polygon) const;
    // Whether the entity takes part in alignment guides.
    virtual bool onRequestAlign();
    virtual bool onEvent(EntityEvent event, const QPointF& point);
    // Adds the z-order entries, then the object's; runs the z-order commands as undoable actions.
    // gripIndex is the grip the menu opened on, -1 away from grips.
    bool onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point, int gripIndex,
                       std::string& command) override;

    // The cached bounding rectangle in the entity's own coordinates.
    const QRectF& boundRect() const;
    // Marks the cached geometry of the entity and of every container up the chain out of date.
    void regen() const override;

    bool visible() const { return status(StatusVisible); }
    void setVisible(bool on) { setStatus(StatusVisible, on); }
    bool enabled() const { return status(StatusEnabled); }
    // Visible on screen: the entity and every container up the chain.
    bool isVisible() const;
    char opacity() const { return static_cast<char>(opacity_); }
    void setOpacity(char opacity) { opacity_ = static_cast<uint8_t>(opacity); }

    bool grabMouse();
    bool isGrabMouse() const;

    // Maps from the entity's coordinates up to the member coordinates of upTo (the top with
    // null), then applies what the matrix held; true when some frame was applied.
    bool mapToParent(const DbSet* upTo, QMatrix& matrix, bool crossBlocks) const;
    // The four corners of boundRect() mapped to the top of the drawing, clockwise from the top
    // left.
    QPolygonF topOutline() const;

    // Recomputes the press, release, move and wheel listener bits from every connected signal.
    void updateListenerStatus();
    // The mouse event kinds (EntityMouseEvent) the entity has listeners for.
    uint16_t listenedKinds() const;

    // Tells the entity that the language changed.
    void translateLanguage() { onTranslate(); }

    // For frame entities: the frame's matrix, else null.
    virtual const QMatrix* frameMatrix() const { return nullptr; }
    // The pen that strokes the outline of the bounds (which leave it out), else null.
    virtual const QPen* strokePen() const { return nullptr; }
    // For design-time entities: true.
    bool isDesignEntity() const override { return false; }

    // IDrawingMember
    // The hit test for events with fill, then whether the entity listens or routed an event.
    EventHit hitForEvent(View& view, const QPointF& point, double tolerance,
                         std::vector<EntityMouseEvent>& events, int level,
                         unsigned eventKinds) override;
    QRectF boundsInDrawing() const override;
    bool paintedArea(const IModelView& view, QRect& area) const override;
    bool currentArea(const IModelView& view, QRect& area) const override;
    // A design-time entity takes the visibility.
    void setShowDesignEntity(bool show) override;
    // Tells the entity that its properties changed as a whole (EntityEventChanged).
    void onNodeRead(const Data& node) override;
    // Nothing beyond the properties.
    void writeNode(Data& node) const override;

protected:
    explicit DbEntity(ClassDefine* classDefine = nullptr, IObjectContainer* container = nullptr);

    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    RESULT onCommand(const std::string& name, const std::vector<Variable*>& args) override;
    void onConnectEvent(const std::string& signal, DbObject* target) override;
    void onDisconnectEvent(const std::string& signal, DbObject* target) override;

    // Applies the transform to the geometry.
    virtual bool onTransfrom(const QTransform& transform);
    virtual void onDraw(View& view, QPainter& painter);
    virtual void onDrawDesign(View& view, QPainter& painter);
    virtual int onGetGripPoints(IGripSet& grip);
    virtual bool onSetGripPoints(const IGripSet& grip, int index, QPointF& point,
                                 GripDragMode mode);
    // The bounding rectangle in the entity's own coordinates; false when there is none.
    virtual bool onGetBoundRect(QRectF& rect) const;
    // Exact hit test; fill treats the shape as filled.
    virtual bool onHintTest(View& view, const QPointF& point, double tolerance, bool fill);
    // Whether the shape crosses the polygon.
    virtual bool onSelectByPolygon(View& view, const QPolygonF& polygon);

    // Notes where the entity is painted, before its own frame is applied; only a view's paint
    // on its widget counts, and a design paint forgets the place. False when that paint's clip
    // leaves the entity out: it is noted but not drawn (one holding members is drawn in the
    // first pass of a paint that leaves it out, so they note theirs).
    bool notePainted(const View& view, const QPainter& painter, bool design);
    // After the entity's own paint: bounds that grew while it painted (a box sized to its text)
    // widen the noted place and ask for a redraw of what the paint's area left out.
    void notePaintDone(const View& view);
    // Whether the entity paints members that note their own places (then it paints even when
    // the paint's clip leaves it out).
    virtual bool holdsMembers() const { return false; }

    // The picking steps after the filter check, with the point in own coordinates.
    bool pickAt(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                bool fill, int statusMask);
    // The window and crossing test with the polygon in own coordinates.
    bool selectInOwn(View& view, const QPolygonF& polygon, bool crossing);
    // How a polygon in own coordinates lies against the bounds: holding them whole, apart (or
    // not whole without crossing), or overlapping so that the shape must decide.
    enum class PolygonFit { Inside, Apart, Overlaps };
    PolygonFit fitOf(const QPolygonF& polygon, bool crossing) const;

private:
    // The bounds in the container's coordinates mapped by `placement` to widget pixels.
    QRect areaUnder(const QTransform& placement) const;

    uint8_t opacity_ = 255;
    mutable QRectF boundRect_;
    const IModelView* paintedIn_ = nullptr;
    uint64_t paintedSerial_ = 0;
    QTransform paintedPlacement_;
    QRect paintedArea_;
};

// How far a stroke of the pen reaches past the outline it follows, in the pen's units (a
// cosmetic pen's in pixels).
KIV_API double strokeReach(const QPen& pen);
// True when the box (x1 <= x2, y1 <= y2) meets the rectangle, borders included.
KIV_API bool intersects(const QRectF& rect, double x1, double y1, double x2, double y2);
// True when the polygon's polyline meets the closed rectangle: a point inside or on it, or a
// segment crossing one of its four sides.
KIV_API bool intersects(const QRectF& rect, const QPolygonF& polygon);
// True when some segment of one open polyline crosses some segment of the other.
KIV_API bool intersects(const QPolygonF& a, const QPolygonF& b);
// True when the polygon's polyline crosses some subpath of the path.
KIV_API bool intersects(const QPainterPath& path, const QPolygonF& polygon);

// Registers the built-in class "entity" (once; its definition lives for the process).
void registerEntityClass();

}  // namespace kx
