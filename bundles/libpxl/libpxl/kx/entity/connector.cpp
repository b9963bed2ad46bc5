/*
 * Draws and edits a line between two plugs, start_ and end_, with path_ as the geometry that
 * drawing, hit tests, grips and node commands share. Setting the style, a plug or the node list
 * raises StatusRegen; the next draw or grip query runs updateEntity(), which picks a builder by
 * style_, and prepareUpdate() tells that builder whether it has work. Two-point styles are laid
 * out afresh from the plugs, while Polyline and Curve keep their inner nodes and move only the
 * ends. In those two styles a grip's index is also its path element's index. Animation shifts the
 * pen's dash offset frame by frame.
 */
#include "kx/entity/connector.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kx/base/language.h"
#include "kx/data/data.h"
#include "kx/entity/pathnodes.h"
#include "kx/entity/pathsegmentlist.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/contextmenuentries.h"
#include "kx/object/viewcontext.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// The first two colours show the state of an end grip: attached to an entity's slot, or free at a
// point of its own.
const QColor kAttachedColour(200, 50, 200, 255);
const QColor kFreeColour(50, 50, 200, 255);
const QColor kNodeColour(50, 50, 255, 255);
const QColor kFirstControlColour(50, 126, 50, 255);
const QColor kSecondControlColour(70, 70, 200, 255);
constexpr unsigned short kEndSnap = 17;
constexpr GripPoint::Type kEndGrip = GripPoint::AnchorEnd;
constexpr GripPoint::Type kNodeGrip = GripPoint::Node;
constexpr GripPoint::Type kControlGrip = GripPoint::ControlPoint;

// Lets prepareUpdate() spot a path whose segments belong to another kind of style. An empty path
// gives false.
bool hasElementType(const QPainterPath& path, QPainterPath::ElementType type) {
    for (int i = 0; i < path.elementCount(); ++i) {
        if (path.elementAt(i).type == type) return true;
    }
    return false;
}

const QColor& plugColour(const AnchorPlug& plug) {
    return plug.attached() ? kAttachedColour : kFreeColour;
}

bool readInteger(const Variable& value, long long& out) {
    return value.get(out);
}

}  // namespace

// The definition is a function-local static: it is built on the first call, stays at one address
// until the program ends, and further calls change nothing. The property names in its text must
// match the strings compared in onSet() and onGet(); "run" is answered by onGet() alone.
void registerConnectorClass() {
    static ClassDefine definition("conn", "entity", L"conn", false, L":sys/icons/connector.png",
                                  &DbConnector::create, L"连接线段",
                                  ClassDefine::builtInCopyright(),
                                  R"d(conn{
        define{ enums{
            style{ t="int"; i{ k="LINE2P"; v=0 } i{ k="PINE2P"; v=1 } i{ k="CURVE2P"; v=2 }
                   i{ k="PLINE"; v=3 } i{ k="CURVE"; v=4 } }
            arrow{ t="int"; i{ k="NONE"; v=0 } i{ k="ARROW"; v=1 } i{ k="CIRCLE"; v=2 } }
        } }
        interface{
            properties{
                ns{ type="curve"; access=3 }
                pen{ type="pen"; access=79 }
                style{ type="int"; enum="style"; access=79 }
                sa{ type="int"; enum="arrow"; access=77 }
                ea{ type="int"; enum="arrow"; access=77 }
                ass{ type="int"; access=77 }
                aes{ type="int"; access=77 }
                sp{ type="int"; access=79 }
                interval{ type="int"; access=79 }
                run{ type="bool"; access=1 }
                start{ type="string"; access=3 }
                end{ type="string"; access=3 }
                order="style,arrow,pen,brush,interval"
            }
            services{ start{} stop{} }
        } })d",
                                  true);
}

// ---- life

DbConnector::DbConnector(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    pen_ = QPen();
    // Starts with the flag raised, so the first updateEntity() works from the plugs.
    setStatus(StatusRegen, true);
}

DbConnector::~DbConnector() = default;

DbObject* DbConnector::create(ClassDefine* classDefine, IObjectContainer* container) {
    return new DbConnector(classDefine, container);
}

void DbConnector::importFrom(const QPen& pen, const QPainterPath& path) {
    pen_ = pen;
    path_ = path;
    regen();
}

bool DbConnector::onGetPainterPath(QPainterPath& path) {
    path = path_;
    return true;
}

// The flag goes up before regen(), so whatever regen() sets off already finds the path due for an
// update.
void DbConnector::markRegen() {
    setStatus(StatusRegen, true);
    regen();
}

// ---- geometry

bool DbConnector::prepareUpdate(bool curve) {
    // After a style change the old path may hold the wrong segments: lines under a curve style, or
    // cubics under a line style. Dropping it makes the builder start from the plugs, since moving
    // only its ends would keep the old shape. A path that already fits is kept, and with it the
    // inner nodes of Polyline and Curve.
    if (status(StatusRegen) &&
        hasElementType(path_, curve ? QPainterPath::LineToElement : QPainterPath::CurveToElement)) {
        path_ = QPainterPath();
    }
    bool changed = start_.update(container(), nullptr);
    if (!changed) changed = end_.update(container(), nullptr);
    // Fewer than two elements means there is no segment to draw, so the path is rebuilt even if no
    // plug reports a change. The cached bounds are invalidated here too, because the ends are
    // about to move.
    if (changed || path_.elementCount() < 2) {
        setStatus(StatusRegen, true);
        setStatus(StatusBoundsValid, false);
    }
    // The builders return at once on false and clear the flag when they finish, so an unchanged
    // connector costs little per draw.
    return status(StatusRegen);
}

void DbConnector::updateLine() {
    if (!prepareUpdate(false)) return;
    path_ = QPainterPath(start_.point());
    path_.lineTo(end_.point());
    setStatus(StatusRegen, false);
}

void DbConnector::updatePolyline() {
    if (!prepareUpdate(false)) return;
    const QPointF p0 = start_.point();
    const QPointF p1 = end_.point();
    // The inner nodes exist only in path_, so just the first and last elements are moved onto the
    // plugs. Without two elements there is nothing to keep, and the next branch starts again with
    // a straight line.
    if (style_ == Polyline && path_.elementCount() >= 2) {
        path_.setElementPositionAt(0, p0.x(), p0.y());
        path_.setElementPositionAt(path_.elementCount() - 1, p1.x(), p1.y());
    } else if (style_ == Polyline) {
        path_ = QPainterPath(p0);
        path_.lineTo(p1);
    } else {
        // Right-angled route whose first and last legs follow the plugs' directions. From (0,0) to
        // (100,40), mx is 50 and my is 20. Two horizontal plugs bend at (50,0) and (50,40); two
        // vertical ones at (0,20) and (100,20). With mixed directions one corner is enough: (0,40)
        // if the start is vertical, (100,0) if the end is.
        const double mx = p0.x() + (p1.x() - p0.x()) / 2;
        const double my = p0.y() + (p1.y() - p0.y()) / 2;
        path_ = QPainterPath(p0);
        const bool startVertical = start_.vertical();
        const bool endVertical = end_.vertical();
        if (!startVertical && !endVertical) {
            path_.lineTo(mx, p0.y());
            path_.lineTo(mx, p1.y());
        } else if (startVertical && endVertical) {
            path_.lineTo(p0.x(), my);
            path_.lineTo(p1.x(), my);
        } else if (startVertical) {
            path_.lineTo(p0.x(), p1.y());
        } else {
            path_.lineTo(p1.x(), p0.y());
        }
        path_.lineTo(p1);
    }
    setStatus(StatusRegen, false);
}

void DbConnector::updateCurve() {
    if (!prepareUpdate(true)) return;
    const QPointF p0 = start_.point();
    const QPointF p1 = end_.point();
    const int count = path_.elementCount();
    // One cubic takes four elements: the move, two control points and the end. From that size on,
    // a Curve keeps its control points and inner nodes, and only its two ends follow the plugs.
    if (style_ == Curve && count > 3) {
        path_.setElementPositionAt(0, p0.x(), p0.y());
        path_.setElementPositionAt(count - 1, p1.x(), p1.y());
    } else if (style_ != Curve || count < 3) {
        const double mx = p0.x() + (p1.x() - p0.x()) / 2;
        const double my = p0.y() + (p1.y() - p0.y()) / 2;
        // Each control point leaves its end along the plug's direction, halfway to the other end.
        // From (0,0) to (100,40) with horizontal plugs, the control points are (50,0) and (50,40),
        // which gives an S shape; a vertical start would use (0,20) instead.
        const QPointF c1 = start_.vertical() ? QPointF(p0.x(), my) : QPointF(mx, p0.y());
        const QPointF c2 = end_.vertical() ? QPointF(p1.x(), my) : QPointF(mx, p1.y());
        path_ = QPainterPath(p0);
        path_.cubicTo(c1, c2, p1);
    }
    setStatus(StatusRegen, false);
}

void DbConnector::updateEntity() {
    switch (style_) {
        case Polyline2P:
        case Polyline:
            updatePolyline();
            break;
        case Curve2P:
        case Curve:
            updateCurve();
            break;
        // Any style number without a builder of its own is drawn as a straight line, as onSet()
        // stores the number without a range check.
        default:
            updateLine();
            break;
    }
}

void DbConnector::onDraw(View&, QPainter& painter) {
    // Must come before the count is read, since it may replace path_.
    updateEntity();
    const int count = path_.elementCount();
    if (pen_->style() == Qt::NoPen || count < 2) return;
    painter.setPen(pen_);
    // Without this, drawPath() would fill the area enclosed by the open path with whatever brush
    // the painter still holds.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path_);
    // Each arrow gets the path point next to its end, so it can line up with the last leg and not
    // with the far plug. The count check above keeps both indexes valid; with two elements they
    // are simply the opposite ends.
    const QPointF afterStart = pathElementPoint(path_, 1);
    const QPointF beforeEnd = pathElementPoint(path_, count - 2);
    start_.drawArrow(painter, pen_, afterStart.x(), afterStart.y());
    end_.drawArrow(painter, pen_, beforeEnd.x(), beforeEnd.y());
}

bool DbConnector::onGetBoundRect(QRectF& rect) const {
    rect = path_.boundingRect();
    return true;
}

bool DbConnector::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    return outlineHitsSquare(path_, point, tolerance);
}

bool DbConnector::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return outlineCrossesPolygon(path_, polygon);
}

bool DbConnector::onTransfrom(const QTransform& transform) {
    // Path and plugs have to move together: the plugs supply the ends at the next update, but the
    // inner nodes of Polyline and Curve are stored only in the path.
    transformPath(path_, transform);
    start_.transfrom(transform);
    end_.transfrom(transform);
    setStatus(StatusRegen, true);
    return true;
}

// ---- properties and commands

void DbConnector::setInterval(long long value) {
    // Stored before start(), because onStart() refuses while interval_ is 0. The test looks at the
    // converted value, so an input that flowInterval() turns into 0 stops the animation.
    interval_ = flowInterval(value);
    if (interval_ != 0) {
        start();
    } else {
        stop();
    }
}

RESULT DbConnector::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    // The base class goes first, and only a name it does not know reaches the code below. Any
    // other result, errors included, is final.
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    long long number = 0;
    if (name == "ns") {
        kx::Curve curve;
        if (!value.get(curve)) return RES_ERROR;
        path_ = pathFromNodes(curve, L"DbCurve");
        markRegen();
        return RES_SUCCESS;
    }
    if (name == "pen") {
        KxPen pen;
        if (!value.get(pen)) return RES_ERROR;
        pen_ = pen;
        return RES_SUCCESS;
    }
    if (name == "style") {
        if (!readInteger(value, number)) return RES_ERROR;
        style_ = static_cast<int32_t>(number);
        markRegen();
        return RES_SUCCESS;
    }
    if (name == "interval") {
        if (!readInteger(value, number)) return RES_ERROR;
        setInterval(number);
        return RES_SUCCESS;
    }
    if (name == "sp") {
        if (!readInteger(value, number)) return RES_ERROR;
        // Keeps the low 16 bits, reads them as signed and raises negatives to 0: 65537 becomes 1,
        // while 40000 wraps to -25536 and ends as 0.
        const auto speed = static_cast<int16_t>(static_cast<uint16_t>(number & 0xFFFF));
        speed_ = speed < 0 ? 0 : speed;
        return RES_SUCCESS;
    }
    if (name == "start" || name == "end") {
        std::string text;
        if (!value.get(text)) return RES_ERROR;
        // A bad text leaves the plug as it was.
        AnchorPlug& plug = name == "start" ? start_ : end_;
        // Parsing works on a copy, which replaces the plug only on success.
        AnchorPlug parsed = plug;
        if (!parsed.fromString(text)) return RES_ERROR;
        plug = parsed;
        markRegen();
        return RES_SUCCESS;
    }
    if (name == "sa" || name == "ea") {
        if (!readInteger(value, number)) return RES_ERROR;
        (name == "sa" ? start_ : end_).setArrow(static_cast<uint8_t>(number & 0xFF));
        regen();
        return RES_SUCCESS;
    }
    if (name == "ass" || name == "aes") {
        // The scale is limited to 1 to 99; anything else is an error and leaves the old scale. The
        // arrow kind above is instead cut to its low byte, so 257 is stored as 1.
        if (!readInteger(value, number) || number < 1 || number > 99) return RES_ERROR;
        (name == "ass" ? start_ : end_).setScale(static_cast<double>(number));
        regen();
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbConnector::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // For a save, some properties are left unset when they hold a particular value, yet still
    // report success: a style of Polyline2P, an interval of 0, a speed of 1, or a pen that draws
    // nothing. Other reads get the value in each of these cases.
    const bool save = reason == PRR_SAVE;
    if (name == "ns") {
        // Only Polyline and Curve save their nodes; the other styles can lay out their path again
        // from the plugs.
        if (!save || style_ == Polyline || style_ == Curve) value.set(nodesFromPath(path_));
        return RES_SUCCESS;
    }
    if (name == "pen") {
        if (!save || pen_->style() != Qt::NoPen) value.set(pen_.pen());
        return RES_SUCCESS;
    }
    if (name == "style") {
        if (!save || style_ != Polyline2P) value.set(static_cast<long long>(style_));
        return RES_SUCCESS;
    }
    if (name == "interval") {
        if (!save || interval_ != 0) value.set(static_cast<long long>(interval_));
        return RES_SUCCESS;
    }
    if (name == "sp") {
        if (!save || speed_ != 1) value.set(static_cast<long long>(speed_));
        return RES_SUCCESS;
    }
    if (name == "run") {
        const bool run = interval_ != 0 && pen_->style() != Qt::NoPen;
        value.set(static_cast<long long>(run ? 1 : 0));
        return RES_SUCCESS;
    }
    if (name == "start" || name == "end") {
        std::string text;
        (name == "start" ? start_ : end_).toString(text);
        value.set(text);
        return RES_SUCCESS;
    }
    if (name == "sa" || name == "ea") {
        value.set(static_cast<long long>((name == "sa" ? start_ : end_).arrow()));
        return RES_SUCCESS;
    }
    if (name == "ass" || name == "aes") {
        value.set(static_cast<long long>((name == "ass" ? start_ : end_).scale()));
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbConnector::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    // The last argument tells whether there is a flow to run: a pen that draws and a non-zero
    // interval, the same test that "run" reports in onGet().
    return runFlowCommand(*this, name, pen_->style() != Qt::NoPen && interval_ != 0);
}

// ---- animation

bool DbConnector::onStart() {
    if (interval_ == 0) return false;
    // Makes the first frame step at once, whatever nextFrame_ still holds from an earlier run.
    stepNow_ = true;
    return true;
}

void DbConnector::onAnimateFrame(uint32_t now) {
    // Ticks wrap after 49 days: compare by difference.
    if (!stepNow_ && static_cast<int32_t>(now - nextFrame_) <= 0) return;
    const Qt::PenStyle style = pen_->style();
    // A dash offset shows only on a dashed pen, so the animation ends itself when the pen becomes
    // solid or empty, or the interval has become 0.
    if (style == Qt::NoPen || style == Qt::SolidLine || interval_ == 0) {
        stop();
        return;
    }
    // Returns before stepNow_ and nextFrame_ are touched, so a hidden connector keeps its dash
    // position and a pending first step waits until it is visible.
    if (!isVisible()) return;
    stepNow_ = false;
    // The sign of the interval gives the direction and its size the delay. With speed_ 2 and
    // interval_ -50, the offset drops by 2 and the next step is due once more than 50 ticks have
    // passed.
    const double step = interval_ > 0 ? speed_ : -speed_;
    pen_->setDashOffset(pen_->dashOffset() + step);
    requestModel(RMA_UPDATE);
    nextFrame_ = now + static_cast<uint32_t>(std::abs(static_cast<int>(interval_)));
}

// ---- grips

int DbConnector::onGetGripPoints(IGripSet& grip) {
    if (ViewContext::read(grip.view()).editorFills()) return 0;
    updateEntity();
    const int count = path_.elementCount();
    // Two-point styles offer just their ends, though a routed path has more elements. The end is
    // therefore grip 1 here, which onSetGripPoints() relies on.
    if (style_ <= Curve2P) {
        grip.append(kEndGrip, start_.point(), tr("entity", L"起始点"), plugColour(start_),
                    kEndSnap);
        grip.append(kEndGrip, end_.point(), tr("entity", L"终止点"), plugColour(end_), kEndSnap);
        return 2;
    }
    // Appends exactly one grip per element, in element order, because the index that comes back
    // from a drag or menu is used directly as an element index. A single cubic gives four: start,
    // two control points, end.
    for (int i = 0; i < count; ++i) {
        const QPainterPath::Element element = path_.elementAt(i);
        const QPointF at(element.x, element.y);
        const bool last = i == count - 1;
        if (element.type == QPainterPath::MoveToElement) {
            grip.append(kEndGrip, at, tr("entity", L"起始点"), plugColour(start_), kEndSnap);
        } else if (element.type == QPainterPath::LineToElement) {
            if (last) {
                grip.append(kEndGrip, at, tr("entity", L"终止点"), plugColour(end_), kEndSnap);
            } else {
                grip.append(kNodeGrip, at, tr("entity", L"节点"), kNodeColour, kEndSnap);
            }
        } else if (element.type == QPainterPath::CurveToElement && i + 2 < count) {
            const QPointF second = pathElementPoint(path_, i + 1);
            const QPointF end = pathElementPoint(path_, i + 2);
            grip.append(kControlGrip, at, tr("entity", L"曲线控制点1"), kFirstControlColour, 0);
            grip.append(kControlGrip, second, tr("entity", L"曲线控制点2"), kSecondControlColour,
                        0);
            if (i + 2 == count - 1) {
                grip.append(kEndGrip, end, tr("entity", L"终止点"), plugColour(end_), 0);
            } else {
                grip.append(kNodeGrip, end, tr("entity", L"曲线节点"), kNodeColour, kEndSnap);
            }
            // The two data elements of this cubic already have their grips; the loop's own
            // increment then moves on to the next segment.
            i += 2;
        } else {
            // A stray cubic element keeps the grip numbering aligned with the elements.
            grip.append(kNodeGrip, at, tr("entity", L"节点"), kNodeColour, kEndSnap);
        }
    }
    return count;
}

// Attaches the plug to a slot of the entity under the grip, or leaves it free at the drop point.
// The connector itself is excluded, as it must not hang on its own geometry.
void DbConnector::dropPlug(View& view, AnchorPlug& plug, const QPointF& point) {
    DbEntity* entity = ViewContext(view).entityUnderGrip();
    const auto* provider = dynamic_cast<const IAnchorSlotProvider*>(entity);
    if (provider && entity != this) {
        const double radius = ViewContext(view).sizeOnScreen(IAnchorSlotProvider::snapRadius);
        QPointF slot;
        bool horizontal = true;
        // Slots are tried from 0 until the provider has no more. The first one within the radius
        // on both axes wins, even if a later slot is nearer, and the plug stores its index.
        for (int i = 0; provider->anchorSlotAt(i, slot, horizontal, nullptr); ++i) {
            if (std::fabs(slot.x() - point.x()) < radius &&
                std::fabs(slot.y() - point.y()) < radius) {
                plug.connectTo(entity, i);
                markRegen();
                return;
            }
        }
    }
    plug.connectTo(point);
    markRegen();
}

bool DbConnector::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (ViewContext::read(grip.view()).editorFills()) return false;
    // Has to agree with the numbering in onGetGripPoints(): a Polyline2P path may have four
    // elements, but its end grip is still number 1.
    const int endIndex = style_ >= Line2P && style_ <= Curve2P ? 1 : path_.elementCount() - 1;
    if (index == 0) {
        dropPlug(grip.view(), start_, point);
    } else if (index == endIndex) {
        dropPlug(grip.view(), end_, point);
    } else {
        // Inner nodes and control points belong to the path alone, so no plug is involved.
        dragPathElement(path_, index, point);
        regen();
    }
    return true;
}

// ---- node editing

bool DbConnector::canRemoveNode(int element) const {
    // The remaining styles have no nodes of their own: their path is derived from the plugs, and a
    // removal would be lost at the next rebuild.
    if (style_ != Polyline && style_ != Curve) return false;
    return canRemovePathNode(path_, element);
}

void DbConnector::replacePath(View& view, const std::string& name, const char* names,
                              const QPainterPath& path, int style) {
    Model& model = ViewContext(view).model();
    model.beginAction(name);
    // Called while path_ and style_ still hold their old values; names lists the properties this
    // edit changes. Both assignments must stay between beginAction() and endAction() to belong to
    // the same action.
    model.appendModifyObjectAction(this, names);
    path_ = path;
    style_ = style;
    regen();
    model.endAction(true);
}

// A grip index of 0 or more selects removal, a negative one insertion. Both edit a separate path
// and hand it to replacePath() only on success, so a failed command changes nothing and opens no
// action.
bool DbConnector::runNodeCommand(View& view, const QPointF& point, int gripIndex,
                                 const std::string& command) {
    if (gripIndex >= 0) {
        if (command != "DbConnector::remove" || !canRemoveNode(gripIndex)) return false;
        QPainterPath rebuilt = path_;
        if (!removePathNode(rebuilt, gripIndex)) return false;
        replacePath(view, "删除节点", "ns", rebuilt, style_);
        return true;
    }
    if (command != "DbConnector::add") return false;
    PathSegmentList list;
    list.fromPath(path_);
    // Inserting a node also changes a two-point style to Polyline or Curve. Under the old style,
    // the next rebuild from the plugs would drop the new node.
    const bool cubic = style_ == Curve2P || style_ >= Curve || style_ < 0;
    if (!list.insertNodeNear(point, cubic)) return false;
    QPainterPath rebuilt;
    list.toPath(rebuilt);
    replacePath(view, "添加节点", "ns,style", rebuilt, cubic ? Curve : Polyline);
    return true;
}

bool DbConnector::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                                int gripIndex, std::string& command) {
    Data group("menu");
    Data& entry = group.push("action");
    if (gripIndex < 0) {
        entry.setValue("command", "DbConnector::add").setValue("title", "添加节点");
    } else {
        if (style_ != Polyline && style_ != Curve) return false;
        entry.setValue("command", "DbConnector::remove")
            .setValue("title", "删除节点")
            .setValue("enabled", canRemoveNode(gripIndex));
    }
    menu.push(group);
    // Taken before the base class call, during which this object may go away. Members may be used
    // afterwards only if it is still valid, so that check comes before runNodeCommand().
    const DbObjectReader alive(this);
    if (DbEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command.empty() || !alive.isValid()) return false;
    return runNodeCommand(view, point, gripIndex, command);
}

}  // namespace kx
