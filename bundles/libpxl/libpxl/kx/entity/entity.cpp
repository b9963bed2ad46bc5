/*
 * Implements the base behaviour that drawn entities share: cached bounds, painting with opacity,
 * hit tests, selection, transforms, and the walk up through sets and blocks. Public calls do the
 * common checks and then hand over to virtual on... hooks, whose defaults here mostly do nothing
 * or return false. Bounds are computed on demand and stay valid until regen clears them here and
 * in the enclosing sets, so code that changes geometry has to call regen afterwards. Painting also
 * notes where the entity landed in a widget view, which later answers which area to repaint. Mouse
 * hits are reported only for event kinds whose status bits were derived from the connected
 * signals.
 */
#include "kx/entity/entity.h"

#include <QLineF>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kx/data/data.h"
#include "kx/entity/entitydecorator.h"
#include "kx/entity/set.h"
#include "kx/model/blockref.h"
#include "kx/model/model.h"
#include "kx/model/modelview.h"
#include "kx/object/classdefine.h"
#include "kx/object/contextmenuentries.h"
#include "kx/object/objectcontainer.h"
#include "kx/object/viewcontext.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kVisibleProperty = "visible";
const char* const kOpacityProperty = "opacity";
const char* const kEnableProperty = "enable";

// Which signals make an entity listen to which kind of mouse event.
struct ListenerSignals {
    // The status flag that is set while at least one of the names is connected; unused name slots
    // are null and must be skipped.
    uint16_t bit;
    const char* names[3];
};

// A click or double click needs both the press and the release, so those two signals appear in two
// rows; enter and leave are derived from moves and therefore share the move row.
const ListenerSignals kListenerSignals[] = {
    {DbObject::StatusPressListener, {"mousepress", "click", "dbclick"}},
    {DbObject::StatusReleaseListener, {"mouserelease", "click", "dbclick"}},
    {DbObject::StatusMoveListener, {"mousemove", "enter", "leave"}},
    {DbObject::StatusWheelListener, {"mousewheel", nullptr, nullptr}},
};

// The object behind the container, or null for an entity that has no container. Callers test isSet
// or isBlockRef on the result before they cast it.
DbObject* holderOf(const DbObject* object) {
    IObjectContainer* container = object->container();
    return container ? container->object() : nullptr;
}

// The block that holds an entity through `container` is the drawing of a model's top, which
// counts as a singleton whatever its class says (a drawing with a script or interface properties
// is loaded as a class that is not one).
bool isTopDrawing(IObjectContainer& container) {
    const DbObject* block = container.object();
    const ClassDefine* definition = block->classDefine();
    if (definition && definition->isSingleton()) return true;
    // This test comes before the model comparison: a block shown through an insert is never the
    // top here, unless its class is a singleton.
    if (block->shownByInsert()) return false;
    Model* model = container.model();
    return model && &model->block() == block;
}

bool inRange(double v, double low, double high) {
    return v >= low && v <= high;
}

// Closed ranges, so touching ends count. The last two tests catch a range that covers the other
// one: 0..10 against 3..5 has neither end inside, but 0 <= 3 <= 10 holds. They rely on a1 <= a2;
// with the ends swapped a covering range would be missed.
bool rangesMeet(double a1, double a2, double low, double high) {
    return inRange(a1, low, high) || inRange(a2, low, high) || (a1 <= low && low <= a2) ||
           (a1 <= high && high <= a2);
}

}  // namespace

// The definition is a function-local static, so it is built on the first call and later calls do
// nothing. The property names in the text must match the constants that onSet and onGet compare
// with.
void registerEntityClass() {
    static ClassDefine definition("entity", "object", L"entity", false, L":sys/icons/entity.png",
                                  nullptr, L"实体基类", ClassDefine::builtInCopyright(),
                                  R"d(entity{
        define{
            signals{
                enablechanged{}
                click{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" }
                       key{ type="int" } }
                dbclick{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" } }
                mousepress{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" }
                            key{ type="int" } }
                mouserelease{ sender{ type="object" } pos{ type="point" }
                              viewpos{ type="point" } key{ type="int" } }
                mousemove{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" }
                           key{ type="int" } }
                mousewheel{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" }
                            delta{ type="int" } key{ type="int" } }
                enter{ sender{ type="object" } pos{ type="point" } viewpos{ type="point" } }
                leave{ sender{ type="object" } }
            }
        }
        interface{
            properties{
                enable{ type="bool"; access=79; category=1 }
                visible{ type="bool"; access=79; category=1 }
                opacity{ type="int"; access=79; category=1 }
                order="enable,visible,opacity"
            }
            signals{
                enablechanged{ type="enablechanged" }
                click{ type="click" }
                dbclick{ type="dbclick" }
                mousepress{ type="mousepress" }
                mouserelease{ type="mouserelease" }
                mousemove{ type="mousemove" }
                mousewheel{ type="mousewheel" }
                enter{ type="enter" }
                leave{ type="leave" }
            }
        } })d",
                                  true);
}

// ---- geometry tests

bool intersects(const QRectF& rect, double x1, double y1, double x2, double y2) {
    // The two points are taken as opposite corners of an upright box, not as a line: the x and y
    // ranges are compared separately. Pass x1 <= x2 and y1 <= y2, and a rectangle with left <=
    // right and top <= bottom.
    return rangesMeet(x1, x2, rect.left(), rect.right()) &&
           rangesMeet(y1, y2, rect.top(), rect.bottom());
}

// Compares edges only, so an outline lying wholly within the other without touching it gives
// false. The edge from the last point back to the first is tested only if the first point is
// repeated at the end.
bool intersects(const QPolygonF& a, const QPolygonF& b) {
    if (a.size() < 2 || b.size() < 2) return false;
    for (int i = 1; i < b.size(); ++i) {
        const QLineF lb(b[i - 1], b[i]);
        for (int j = 1; j < a.size(); ++j) {
            // Bounded means that the crossing lies on both segments, not merely on their
            // extensions. The crossing point itself is not needed, hence the null.
            if (lb.intersects(QLineF(a[j - 1], a[j]), nullptr) == QLineF::BoundedIntersection) {
                return true;
            }
        }
    }
    return false;
}

bool intersects(const QRectF& rect, const QPolygonF& polygon) {
    if (polygon.size() < 2) return false;
    // The rectangle is closed: a vertex inside or on it counts, and so does a crossing of any of
    // its four sides.
    const QRectF box = rect.normalized();
    // Needed besides the side test below: a polygon wholly inside the box crosses none of its
    // sides and would otherwise be missed.
    for (const QPointF& point : polygon) {
        if (inRange(point.x(), box.left(), box.right()) &&
            inRange(point.y(), box.top(), box.bottom())) {
            return true;
        }
    }
    // The first corner is repeated as a fifth point so that the left side is tested too.
    QPolygonF sides;
    sides << box.topLeft() << box.topRight() << box.bottomRight() << box.bottomLeft()
          << box.topLeft();
    return intersects(sides, polygon);
}

bool intersects(const QPainterPath& path, const QPolygonF& polygon) {
    if (polygon.size() < 2) return false;
    // Curves are flattened into line segments, and each subpath is tested by itself, so no false
    // edge joins the end of one to the start of the next.
    for (const QPolygonF& subpath : path.toSubpathPolygons(QTransform())) {
        if (subpath.size() < 2) continue;
        if (intersects(subpath, polygon)) return true;
    }
    return false;
}

// ---- life

DbEntity::DbEntity(ClassDefine* classDefine, IObjectContainer* container)
    : DbObject(classDefine, container) {
    // Set before the container is told, so that onObjectAdded already meets a visible and enabled
    // entity.
    setStatus(StatusVisible | StatusEnabled, true);
    if (container) {
        DbObject* holder = container->object();
        // Only a set is notified from here. The derived part of the object does not exist yet at
        // this point, so virtual calls that onObjectAdded makes on the entity reach the versions
        // of DbEntity.
        if (holder && holder->isSet()) container->onObjectAdded(this);
    }
}

// ---- bounds

const QRectF& DbEntity::boundRect() const {
    // An area with neither width nor height counts as not known yet and is asked for again at each
    // call, even with the flag set. A horizontal line of width 50 and height 0 is cached normally.
    if (!status(StatusBoundsValid) || (boundRect_.width() <= 0 && boundRect_.height() <= 0)) {
        QRectF rect;
        // The result is not checked: a class that returns false without filling the rectangle ends
        // up with a null one.
        onGetBoundRect(rect);
        boundRect_ = rect;
        setStatus(StatusBoundsValid, true);
    }
    return boundRect_;
}

// Marks the cached bounds as outdated here and in each enclosing set, since their bounds depend on
// this entity. At a block reference the rest of the way is left to its own regen. The old
// rectangle stays stored until boundRect is next called.
void DbEntity::regen() const {
    const DbEntity* at = this;
    while (at) {
        at->setStatus(StatusBoundsValid, false);
        DbObject* holder = holderOf(at);
        if (!holder) return;
        if (holder->isBlockRef()) {
            static_cast<BlockRef*>(holder)->regen();
            return;
        }
        if (!holder->isSet()) return;
        at = static_cast<DbSet*>(holder);
    }
}

// Asks the hook directly and bypasses the cache. On failure the polygon keeps its content; on
// success it holds four corners, without repeating the first.
bool DbEntity::getBoundRect(QPolygonF& polygon) const {
    QRectF rect;
    if (!onGetBoundRect(rect)) return false;
    polygon.clear();
    polygon << rect.topLeft() << rect.topRight() << rect.bottomRight() << rect.bottomLeft();
    return true;
}

// ---- painting

void DbEntity::draw(View& view, QPainter& painter) {
    // False means that the entity lies outside the area being painted and has no members that
    // still need to note their places; then nothing is drawn and notePaintDone is not needed.
    if (!notePainted(view, painter, false)) return;
    if (opacity_ == 255) {
        onDraw(view, painter);
    } else {
        const qreal old = painter.opacity();
        // Multiplied with the painter's present opacity so that nested entities fade together: 128
        // under a painter at 0.5 gives about 0.25. The old value is put back afterwards, or the
        // next entity drawn would fade as well.
        painter.setOpacity(old * opacity_ / 255.0);
        onDraw(view, painter);
        painter.setOpacity(old);
    }
    notePaintDone(view);
}

void DbEntity::drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) {
    // The result can be ignored, since a design paint is never left out; the call only drops the
    // notes of an earlier widget paint.
    notePainted(view, painter, true);
    if (opacity_ == 255) {
        onDrawDesign(view, painter);
    } else {
        const qreal old = painter.opacity();
        painter.setOpacity(old * opacity_ / 255.0);
        onDrawDesign(view, painter);
        painter.setOpacity(old);
    }
    // Drawn after the opacity is restored, so the decoration of a faint entity does not fade with
    // it.
    if (editor) editor->drawEntityDecoration(painter, this);
}

void DbEntity::onDraw(View&, QPainter&) {}

// ---- painted areas

namespace {

// Pixels around the bounds that a pen or antialiasing may still touch.
constexpr int kPaintMargin = 6;

}  // namespace

// How far paint can reach from the path, in units of the pen's width. A 4 wide pen with mitred
// joins and a limit of 2 reaches 4 / 2 * 2 = 4. The limit is raised to at least the square root of
// 2, so that the square caps of a mitred pen are covered as well.
double strokeReach(const QPen& pen) {
    if (pen.style() == Qt::NoPen) return 0;
    double factor = 1;
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        factor = std::max(pen.miterLimit(), M_SQRT2);
    else if (pen.capStyle() == Qt::SquareCap)
        factor = M_SQRT2;
    return pen.widthF() / 2 * factor;
}

// Decides whether to draw, and records view, paint serial, placement and area for the later
// questions about repainting. In design mode the view is cleared, which makes paintedArea and
// currentArea answer false.
bool DbEntity::notePainted(const View& view, const QPainter& painter, bool design) {
    if (design) {
        paintedIn_ = nullptr;
        return true;
    }
    const ViewPaint* paint = ViewContext::read(view).widgetPaint();
    // When painting with a painter other than the widget's own, always draw and leave the notes of
    // the last widget paint as they are.
    if (paint == nullptr || paint->painter != &painter) return true;
    // Has to be read before the next lines overwrite the view and the serial, or each visit would
    // look like a repeated one.
    const bool walked = paintedIn_ == paint->view && paintedSerial_ == paint->serial;
    paintedIn_ = paint->view;
    paintedSerial_ = paint->serial;
    paintedPlacement_ = painter.combinedTransform();
    paintedArea_ = areaUnder(paintedPlacement_);
    // Bounds still unknown (a text measured while it paints) cannot leave it out.
    if (paint->clip.isNull() || paintedArea_.isEmpty() || paint->clip.intersects(paintedArea_))
        return true;
    // Left out, members still note their places once a paint.
    return holdsMembers() && !walked;
}

// Called after drawing. If the bounds were invalidated meanwhile and the entity now covers more
// than was noted, the area is widened and the model is asked for an update. An area that still
// fits asks for nothing, which keeps a paint from triggering another without end.
void DbEntity::notePaintDone(const View& view) {
    // Only bounds made anew while painting can have grown.
    if (status(StatusBoundsValid)) return;
    const ViewPaint* paint = ViewContext::read(view).widgetPaint();
    if (paint == nullptr || paintedIn_ != paint->view || paintedSerial_ != paint->serial) return;
    const QRect after = areaUnder(paintedPlacement_);
    if (after.isEmpty() || paintedArea_.contains(after)) return;
    paintedArea_ |= after;
    requestModel(RMA_UPDATE);
}

// The area as noted during the view's latest paint. If the entity was not visited in that paint,
// the serials differ, the answer is false and area is left untouched.
bool DbEntity::paintedArea(const IModelView& view, QRect& area) const {
    if (paintedIn_ != &view || paintedSerial_ != view.paintSerial()) return false;
    area = paintedArea_;
    return true;
}

// Unlike paintedArea this takes the present bounds, under the placement of the last visit, and
// does not ask whether that visit belongs to the latest paint.
bool DbEntity::currentArea(const IModelView& view, QRect& area) const {
    if (paintedIn_ != &view) return false;
    area = areaUnder(paintedPlacement_);
    return true;
}

// Device pixels covered by the entity: own bounds, widened for the pen, then mapped through the
// frame and the placement, rounded outwards and given the margin.
QRect DbEntity::areaUnder(const QTransform& placement) const {
    QRectF bounds = boundRect();
    if (bounds.isNull()) return QRect();
    int margin = kPaintMargin;
    if (const QPen* pen = strokePen()) {
        const double reach = strokeReach(*pen);
        // A cosmetic pen keeps its width in pixels, so its reach is added after mapping. Any other
        // pen scales with the drawing, so the bounds grow before mapping: a reach of 2 under a
        // threefold placement becomes 6 pixels, but stays 2 for a cosmetic pen.
        if (pen->isCosmetic()) {
            margin += static_cast<int>(std::ceil(reach));
        } else {
            bounds.adjust(-reach, -reach, reach, reach);
        }
    }
    const QMatrix* frame = frameMatrix();
    const QRectF own = frame ? frame->mapRect(bounds) : bounds;
    return placement.mapRect(own).toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

void DbEntity::onDrawDesign(View& view, QPainter& painter) {
    onDraw(view, painter);
}

// ---- hit tests and selection

bool DbEntity::hintTest(View& view, const QPointF& point, double tolerance,
                        std::vector<EntityMouseEvent>& events, int level, bool fill,
                        int eventKinds) {
    if (!status(StatusVisible) || !status(StatusEnabled)) return false;
    // The cheap box test comes first, with a square of twice the tolerance around the point, so
    // onHintTest runs only for entities near it.
    if (!intersects(boundRect(), point.x() - tolerance, point.y() - tolerance,
                    point.x() + tolerance, point.y() + tolerance)) {
        return false;
    }
    if (!onHintTest(view, point, tolerance, fill)) return false;
    // An entity that listens to none of the asked kinds adds no event but still returns true, so
    // callers can tell a plain hit from a miss.
    if (listenedKinds() & eventKinds) {
        events.emplace_back(this, point, static_cast<uint16_t>(eventKinds), level);
    }
    return true;
}

bool DbEntity::hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                        bool fill, int statusMask) {
    if (filter && !filter->check(this, point, tolerance)) return false;
    return pickAt(view, point, tolerance, filter, fill, statusMask);
}

// Shared by picking after the filter's first check. A disabled entity can be picked, unlike in the
// event test above; statusMask can ask for further status, and 0 asks for none.
bool DbEntity::pickAt(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                      bool fill, int statusMask) {
    if (!status(StatusVisible)) return false;
    if (statusMask != 0 && !status(static_cast<uint16_t>(statusMask))) return false;
    if (!intersects(boundRect(), point.x() - tolerance, point.y() - tolerance,
                    point.x() + tolerance, point.y() + tolerance)) {
        return false;
    }
    if (!onHintTest(view, point, tolerance, fill)) return false;
    // The filter has the last word once the exact test has succeeded; a refusal here leaves the
    // entity unselected.
    if (filter && !filter->onHit(this)) return false;
    ViewContext(view).select(this);
    return true;
}

bool DbEntity::select(View& view, const QPolygonF& polygon, bool crossing) {
    return selectInOwn(view, polygon, crossing);
}

// Sorts the bounds against a selection polygon. Inside needs all four corners within it. Without
// crossing anything else is Apart; with crossing, Overlaps only says that the polygon's bounding
// box meets the bounds, so the exact shape still has to be tested.
DbEntity::PolygonFit DbEntity::fitOf(const QPolygonF& polygon, bool crossing) const {
    const QRectF& bounds = boundRect();
    if (polygon.containsPoint(bounds.topLeft(), Qt::WindingFill) &&
        polygon.containsPoint(bounds.topRight(), Qt::WindingFill) &&
        polygon.containsPoint(bounds.bottomRight(), Qt::WindingFill) &&
        polygon.containsPoint(bounds.bottomLeft(), Qt::WindingFill)) {
        return PolygonFit::Inside;
    }
    if (!crossing) return PolygonFit::Apart;
    const QRectF area = polygon.boundingRect();
    if (!intersects(area, bounds.left(), bounds.top(), bounds.right(), bounds.bottom())) {
        return PolygonFit::Apart;
    }
    return PolygonFit::Overlaps;
}

bool DbEntity::selectInOwn(View& view, const QPolygonF& polygon, bool crossing) {
    if (!status(StatusVisible)) return false;
    const PolygonFit fit = fitOf(polygon, crossing);
    // Only Overlaps needs the exact test: with the bounds enclosed the answer is already yes, and
    // with them apart already no.
    if (fit != PolygonFit::Overlaps) return fit == PolygonFit::Inside;
    if (!onSelectByPolygon(view, polygon)) return false;
    ViewContext(view).select(this);
    return true;
}

// With this default an entity is never hit, so a class that should react to the mouse has to
// override it.
bool DbEntity::onHintTest(View&, const QPointF&, double, bool) {
    return false;
}

bool DbEntity::onSelectByPolygon(View&, const QPolygonF&) {
    return false;
}

// ---- transforms

bool DbEntity::toParent(const QPointF& in, QPointF& out) const {
    // Without a frame, own and container coordinates are the same; entities with a frame override
    // this.
    out = in;
    return true;
}

void DbEntity::rotate(const QPointF& centre, double angle) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    // Qt turns clockwise on a screen whose y axis points down, so the sign is flipped to make
    // positive angles counter-clockwise. Turning (20,0) by 90 around (10,0) gives (10,-10), which
    // is above the centre. The translation written last is applied to a point first.
    t.rotate(-angle);
    t.translate(-centre.x(), -centre.y());
    onTransfrom(t);
    regen();
}

void DbEntity::translate(double dx, double dy) {
    onTransfrom(QTransform::fromTranslate(dx, dy));
    regen();
}

// The centre stays where it is: with centre (10,0) and sx 2, the point (15,0) moves to (20,0).
void DbEntity::scale(const QPointF& centre, double sx, double sy) {
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(sx, sy);
    t.translate(-centre.x(), -centre.y());
    onTransfrom(t);
    regen();
}

void DbEntity::transform(const QTransform& transform) {
    onTransfrom(transform);
    regen();
}

// The base has no geometry of its own, so nothing moves unless a class overrides this. The callers
// ignore the result and call regen in either case.
bool DbEntity::onTransfrom(const QTransform&) {
    return false;
}

// ---- grips

int DbEntity::getGripPoints(IGripSet& grip) {
    return onGetGripPoints(grip);
}

bool DbEntity::setGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode mode) {
    return onSetGripPoints(grip, index, point, mode);
}

int DbEntity::onGetGripPoints(IGripSet&) {
    return 0;
}

bool DbEntity::onSetGripPoints(const IGripSet&, int, QPointF&, GripDragMode) {
    return false;
}

bool DbEntity::onGetBoundRect(QRectF&) const {
    return false;
}

bool DbEntity::onRequestAlign() {
    return true;
}

bool DbEntity::onEvent(EntityEvent, const QPointF&) {
    return false;
}

// ---- parent chain

DbEntity* DbEntity::parentEntity(bool crossBlocks) const {
    // A set is always a parent. A block is passed only on request, and then the insert that shows
    // it is the parent; the cast yields null if there is no insert or if it is not an entity.
    DbObject* holder = holderOf(this);
    if (!holder) return nullptr;
    if (holder->isSet()) return static_cast<DbSet*>(holder);
    if (crossBlocks && holder->isBlockRef()) {
        return dynamic_cast<DbEntity*>(holder->shownByInsert());
    }
    return nullptr;
}

IDrawingMember::EventHit DbEntity::hitForEvent(View& view, const QPointF& point, double tolerance,
                                               std::vector<EntityMouseEvent>& events, int level,
                                               unsigned eventKinds) {
    // Members may add events during the test, so a grown list means that something inside takes
    // the event even when this entity does not listen itself.
    const size_t before = events.size();
    if (!hintTest(view, point, tolerance, events, level, true, static_cast<int>(eventKinds)))
        return EventHit::Missed;
    return (listenedKinds() & eventKinds) != 0 || events.size() > before ? EventHit::Takes
                                                                         : EventHit::Hit;
}

QRectF DbEntity::boundsInDrawing() const {
    const QRectF& own = boundRect();
    if (!frameMatrix()) return own;
    QMatrix matrix;
    mapToParent(nullptr, matrix, false);
    return matrix.mapRect(own);
}

void DbEntity::setShowDesignEntity(bool show) {
    if (isDesignEntity()) setVisible(show);
}

void DbEntity::onNodeRead(const Data&) {
    onEvent(EntityEventChanged, QPointF(0, 0));
}

void DbEntity::writeNode(Data&) const {}

// Maps the corners one by one, so a turned entity keeps its slanted outline, where mapRect would
// give the upright box around it. The walk does not leave the block.
QPolygonF DbEntity::topOutline() const {
    const QRectF& bounds = boundRect();
    QMatrix matrix;
    mapToParent(nullptr, matrix, false);
    return QPolygonF() << matrix.map(bounds.topLeft()) << matrix.map(bounds.topRight())
                       << matrix.map(bounds.bottomRight()) << matrix.map(bounds.bottomLeft());
}

// Puts the frames from this entity up to, but not including, upTo in front of the given matrix;
// null walks to the last parent. Returns whether there was a frame; if not, the matrix is
// unchanged.
bool DbEntity::mapToParent(const DbSet* upTo, QMatrix& matrix, bool crossBlocks) const {
    std::vector<const QMatrix*> frames;
    for (const DbEntity* at = this; at && at != upTo; at = at->parentEntity(crossBlocks)) {
        if (const QMatrix* frame = at->frameMatrix()) frames.push_back(frame);
    }
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) matrix = **it * matrix;
    return !frames.empty();
}

// An entity shows only if it and each set and insert above it are visible. The walk ends with true
// at the top of a drawing or where there is no further holder.
bool DbEntity::isVisible() const {
    const DbEntity* at = this;
    while (at->status(StatusVisible)) {
        DbObject* holder = holderOf(at);
        if (!holder) return true;
        if (holder->isSet()) {
            at = static_cast<DbSet*>(holder);
            continue;
        }
        if (!holder->isBlockRef()) return true;
        // Must come before the step to the insert: a top drawing without one would otherwise count
        // as hidden, as a block that no insert shows does.
        if (isTopDrawing(*at->container())) return true;
        at = dynamic_cast<DbEntity*>(holder->shownByInsert());
        if (!at) return false;
    }
    return false;
}

// ---- mouse

bool DbEntity::grabMouse() {
    IObjectContainer* at = container();
    Model* model = at ? at->model() : nullptr;
    if (!model) return false;
    return model->grabMouse(this);
}

bool DbEntity::isGrabMouse() const {
    IObjectContainer* at = container();
    Model* model = at ? at->model() : nullptr;
    if (!model) return false;
    return model->isGrabMouse(this);
}

// Computes all the bits anew from the present connections instead of using the changed name. If
// click is disconnected while mousepress is still connected, the press bit has to stay set.
void DbEntity::updateListenerStatus() {
    for (const ListenerSignals& listener : kListenerSignals) {
        bool connected = false;
        for (const char* signal : listener.names) {
            if (signal && isSignalConnected(signal)) connected = true;
        }
        setStatus(listener.bit, connected);
    }
}

// Translates the status bits into the separate bit values of EntityMouseEvent, so that they can be
// compared with a mask of event kinds.
uint16_t DbEntity::listenedKinds() const {
    uint16_t kinds = 0;
    if (status(StatusPressListener)) kinds |= EntityMouseEvent::Press;
    if (status(StatusReleaseListener)) kinds |= EntityMouseEvent::Release;
    if (status(StatusMoveListener)) kinds |= EntityMouseEvent::Move;
    if (status(StatusWheelListener)) kinds |= EntityMouseEvent::Wheel;
    return kinds;
}

void DbEntity::onConnectEvent(const std::string&, DbObject*) {
    updateListenerStatus();
}

void DbEntity::onDisconnectEvent(const std::string&, DbObject*) {
    updateListenerStatus();
}

// ---- properties and commands

RESULT DbEntity::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbObject::onSet(name, value, reason);
    // The base class goes first; only names it does not know are looked up below, and the same
    // holds in onGet.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kVisibleProperty) {
        bool on = false;
        // A value that cannot be converted leaves the status alone, yet the property counts as
        // handled and success is returned.
        if (value.get(on)) setStatus(StatusVisible, on);
        return RES_SUCCESS;
    }
    if (name == kOpacityProperty) {
        long long opacity = 0;
        if (value.get(opacity)) {
            // Clamped before narrowing to eight bits: 300 becomes 255 and -5 becomes 0, while a
            // bare cast would turn 300 into 44.
            opacity_ = static_cast<uint8_t>(opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity));
        }
        return RES_SUCCESS;
    }
    if (name == kEnableProperty) {
        bool on = false;
        // The signal goes out only on a real change, and after the status is set, so that a
        // receiver reads the new value.
        if (value.get(on) && on != status(StatusEnabled)) {
            setStatus(StatusEnabled, on);
            sendSignal("enablechanged", {});
        }
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbEntity::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbObject::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // When saving, a property at its default leaves value unset but still returns success. Visible
    // and enabled match what the constructor sets, so loading without them gives the same state.
    const bool save = reason == PRR_SAVE;
    if (name == kVisibleProperty) {
        if (!save || !status(StatusVisible)) value.set(status(StatusVisible));
        return RES_SUCCESS;
    }
    if (name == kOpacityProperty) {
        if (!save || opacity_ != 255) value.set(static_cast<long long>(opacity_));
        return RES_SUCCESS;
    }
    if (name == kEnableProperty) {
        if (!save || !status(StatusEnabled)) value.set(status(StatusEnabled));
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbEntity::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    if (name != "rotate") return RES_UNDEFINE_COMMAND;
    // The command is known, so missing or unreadable arguments count as handled and simply do
    // nothing.
    if (args.size() < 2 || !args[0] || !args[1]) return RES_SUCCESS;
    QPointF centre;
    double angle = 0;
    if (args[0]->get(centre) && args[1]->get(angle)) rotate(centre, angle);
    return RES_SUCCESS;
}

// ---- context menu

namespace {

struct ZOrderEntry {
    const char* command;
    const char* title;
};

// The order matters: onContextMenu compares the chosen entry with positions 0, 1 and 2 and takes
// what is left as the move to the bottom.
const ZOrderEntry kZOrderEntries[] = {
    {"DbEntity::up", "上移"},
    {"DbEntity::top", "移动到顶"},
    {"DbEntity::down", "下移"},
    {"DbEntity::bottom", "移动到底"},
};

}  // namespace

bool DbEntity::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                             int gripIndex, std::string& command) {
    Data group("menu");
    for (const ZOrderEntry& entry : kZOrderEntries)
        group.push("action").setValue("command", entry.command).setValue("title", entry.title);
    menu.push(group);
    // Taken before the call below, because a command run from the menu may delete this entity;
    // afterwards the reader is asked before any member is used.
    const DbObjectReader alive(this);
    if (DbObject::onContextMenu(view, menu, point, gripIndex, command)) return true;
    // Deleted while the menu was open: nothing of it is touched any more.
    if (!alive.isValid()) return false;

    const ZOrderEntry* chosen = nullptr;
    for (const ZOrderEntry& entry : kZOrderEntries)
        if (command == entry.command) chosen = &entry;
    if (!chosen) return false;
    IObjectContainer* owner = container();
    if (!owner) return true;
    // A higher index lies further up. Of five entities, the one at index 2 goes to 3 for up, 4 for
    // top, 1 for down and 0 for bottom.
    int64_t target = index();
    if (chosen == &kZOrderEntries[0])
        target = index() + 1;
    else if (chosen == &kZOrderEntries[1])
        target = owner->count() - 1;
    else if (chosen == &kZOrderEntries[2])
        target = index() - 1;
    else
        target = 0;
    Model& model = ViewContext(view).model();
    model.beginAction(chosen->title);
    // Appended before setIndex, while the entity still has its old index; the begin and end calls
    // around it make the move one action under the entry's title.
    model.appendModifyObjectAction(this, "index");
    setIndex(target);
    model.endAction(true);
    return true;
}

}  // namespace kx
