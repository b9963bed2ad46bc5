/*
 * Draws and edits a free-form path of lines and cubic curves, with a pen, a brush and dashes that
 * can flow along the outline. All geometry lives in path_: drawing, hit tests, bounds and grips
 * read it, and property writes, grip drags and node commands change it and then call regen(). Node
 * editing goes through a temporary node list or a copy of the path, and the result is put in place
 * as one undoable action. The flow is driven by interval_ and speed_: a non-zero interval starts
 * the timer, and each due frame shifts the pen's dash offset.
 */
#include "kx/entity/curve.h"

#include <QPainter>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "kx/base/language.h"
#include "kx/base/log.h"
#include "kx/data/data.h"
#include "kx/entity/pathnodes.h"
#include "kx/entity/pathsegmentlist.h"
#include "kx/model/model.h"
#include "kx/object/classdefine.h"
#include "kx/object/contextmenuentries.h"
#include "kx/object/viewcontext.h"
#include "kx/timer/timerman.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

// These names must match the property names in the class definition text below, because onSet and
// onGet compare against them.
const char* const kPointsProperty = "points";
const char* const kPenProperty = "pen";
const char* const kBrushProperty = "brush";
const char* const kIntervalProperty = "interval";
const char* const kSpeedProperty = "speed";
const char* const kRunProperty = "run";

// The next frame schedules without a step.
constexpr uint32_t kScheduleNext = 0xFFFFFFFFu;

const QColor kCurveNodeColour(50, 50, 255, 255);
const QColor kCurveFirstControlColour(50, 126, 50, 255);
const QColor kCurveSecondControlColour(70, 70, 200, 255);
constexpr unsigned short kNodeSnap = 17;

}  // namespace

// The static local is built on the first call and lives until the program ends; further calls do
// not build it again.
void registerCurveClass() {
    static ClassDefine definition("curve", "entity", L"curve", false, L":sys/icons/curve.png",
                                  &DbCurve::create, L"自由线段", ClassDefine::builtInCopyright(),
                                  R"d(curve{ interface{
            properties{
                points{ type="curve"; access=3 }
                pen{ type="pen"; access=79; category=3 }
                brush{ type="brush"; access=79; category=3 }
                interval{ type="int"; access=79; category=3 }
                speed{ type="int"; access=79; category=3 }
                run{ type="bool"; access=1 }
                order="pen,brush,interval"
            }
            services{ start{} stop{} }
        } })d",
                                  true);
}

// ---- life

DbCurve::DbCurve(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    // A new curve has neither stroke nor fill, so it draws nothing until a pen or brush is set.
    pen_ = QPen(Qt::NoPen);
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
}

DbCurve::~DbCurve() = default;

DbObject* DbCurve::create(ClassDefine* classDefine, IObjectContainer* container) {
    return new DbCurve(classDefine, container);
}

void DbCurve::importFrom(const QPen& pen, const QBrush& brush, const QPainterPath& path) {
    pen_ = pen;
    brush_ = brush;
    // Assigning brush_ replaces the brush that the constructor linked to this entity, so the link
    // is made again. The brush property does the same.
    brush_.brush().setObject(this);
    path_ = path;
    regen();
}

bool DbCurve::optimizeNodes(double, const QPolygonF& in, QPolygonF& out) {
    out = in;
    return true;
}

bool DbCurve::optimize(double) {
    return false;
}

void DbCurve::onClipChildren(View&, QPainter& painter) {
    painter.setClipping(true);
    // IntersectClip narrows a clip that is already active instead of replacing it, so children
    // stay inside an outer clip too.
    painter.setClipPath(path_, Qt::IntersectClip);
}

bool DbCurve::onGetPainterPath(QPainterPath& path) {
    path = path_;
    return true;
}

// ---- geometry

void DbCurve::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_);
    painter.setBrush(brush_);
    painter.drawPath(path_);
}

bool DbCurve::onGetBoundRect(QRectF& rect) const {
    // The control points count.
    rect = path_.controlPointRect();
    return true;
}

bool DbCurve::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    const QRectF square(point.x() - tolerance, point.y() - tolerance, 2 * tolerance, 2 * tolerance);
    // With a fill, the inside counts as a hit; without one, only the outline within the tolerance
    // does.
    if (filled()) return path_.intersects(square);
    return outlineHitsSquare(path_, point, tolerance);
}

bool DbCurve::onSelectByPolygon(View&, const QPolygonF& polygon) {
    if (filled()) {
        QPainterPath area;
        area.addPolygon(polygon);
        // Both shapes are treated as areas, so a polygon drawn wholly inside a filled curve
        // selects it as well.
        return path_.intersects(area);
    }
    return outlineCrossesPolygon(path_, polygon);
}

bool DbCurve::onTransfrom(const QTransform& transform) {
    transformPath(path_, transform);
    // The brush is transformed along with the path so that the fill keeps its place in the shape.
    // The pen is left alone, so scaling does not change the line width.
    transformBrush(transform, brush_);
    return true;
}

// ---- properties and commands

QPainterPath DbCurve::pathFromCurve(const Curve& curve) {
    return pathFromNodes(curve, L"DbCurve");
}

void DbCurve::setInterval(long long value) {
    // interval_ is stored before start() because onStart reads it and refuses a zero interval.
    interval_ = flowInterval(value);
    if (interval_ != 0) {
        start();
    } else {
        stop();
    }
}

RESULT DbCurve::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    // The base class gets the first try; only names it does not know are handled here. The same
    // order is used in onGet and onCommand.
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kPointsProperty) {
        Curve curve;
        if (!value.get(curve)) return RES_ERROR;
        path_ = pathFromCurve(curve);
        regen();
        return RES_SUCCESS;
    }
    if (name == kPenProperty) {
        KxPen pen;
        if (!value.get(pen)) return RES_ERROR;
        // No regen() here, unlike for the points: the bounds come from path_ alone and do not
        // depend on the pen.
        pen_ = pen;
        return RES_SUCCESS;
    }
    if (name == kBrushProperty) {
        KxBrush brush;
        if (!value.get(brush)) return RES_ERROR;
        brush_ = brush;
        brush_.brush().setObject(this);
        return RES_SUCCESS;
    }
    if (name == kIntervalProperty) {
        long long interval = 0;
        if (!value.get(interval)) return RES_ERROR;
        setInterval(interval);
        return RES_SUCCESS;
    }
    if (name == kSpeedProperty) {
        long long speed = 0;
        if (!value.get(speed)) return RES_ERROR;
        // Clamped before narrowing to 16 bits, so 40000 becomes 32767 and -5 becomes 0 instead of
        // wrapping. A speed of 0 makes the next due frame stop the animation.
        speed_ = static_cast<int16_t>(speed < 0 ? 0 : (speed > INT16_MAX ? INT16_MAX : speed));
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbCurve::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // When saving, a pen, brush, interval or speed at its default leaves value untouched but still
    // returns success. An interval of 0, for example, is not set, while a normal read gets the 0.
    const bool save = reason == PRR_SAVE;
    if (name == kPointsProperty) {
        value.set(nodesFromPath(path_));
        return RES_SUCCESS;
    }
    if (name == kPenProperty) {
        if (!save || pen_->style() != Qt::NoPen) value.set(pen_.pen());
        return RES_SUCCESS;
    }
    if (name == kBrushProperty) {
        if (!save || filled()) value.set(brush_.brush());
        return RES_SUCCESS;
    }
    if (name == kIntervalProperty) {
        if (!save || interval_ != 0) value.set(static_cast<long long>(interval_));
        return RES_SUCCESS;
    }
    if (name == kSpeedProperty) {
        if (!save || speed_ != 1) value.set(static_cast<long long>(speed_));
        return RES_SUCCESS;
    }
    if (name == kRunProperty) {
        // Derived on each read and not stored; onSet has no branch for it.
        const bool run = interval_ != 0 && pen_->style() != Qt::NoPen;
        value.set(static_cast<long long>(run ? 1 : 0));
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbCurve::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    const RESULT result = DbEntity::onCommand(name, args);
    if (result != RES_UNDEFINE_COMMAND) return result;
    // Adding nodes by command is not supported: it changes nothing and says so.
    if (name == "add") return RES_ERROR;
    // The flag is the same condition that the run property reports: a visible pen and a non-zero
    // interval.
    return runFlowCommand(*this, name, pen_->style() != Qt::NoPen && interval_ != 0);
}

// ---- animation

bool DbCurve::onStart() {
    if (interval_ == 0) return false;
    // Makes the first frame due at once, whatever nextFrame_ still holds from an earlier run.
    stepNow_ = true;
    return true;
}

void DbCurve::onAnimateFrame(uint32_t now) {
    // Only the size of the interval sets the period; its sign gives the direction below. Widening
    // to int first keeps abs defined for -32768.
    const uint32_t period = static_cast<uint32_t>(std::abs(static_cast<int>(interval_)));
    // Ticks wrap after 49 days: compare by difference.
    const bool due =
        stepNow_ || (nextFrame_ != kScheduleNext && static_cast<int32_t>(now - nextFrame_) > 0);
    if (!due) {
        if (nextFrame_ == kScheduleNext) nextFrame_ = period + now;
        return;
    }
    const Qt::PenStyle style = pen_->style();
    // A solid line has no dashes to move and an absent pen shows nothing, so the timer is given up
    // instead of running idle.
    if (style == Qt::NoPen || style == Qt::SolidLine || speed_ <= 0 || interval_ == 0) {
        stop();
        return;
    }
    // Returning before stepNow_ and nextFrame_ are touched leaves the step due, so a hidden curve
    // moves on at the first frame after it is shown.
    if (!isVisible()) return;
    stepNow_ = false;
    // With interval 40 and speed 2 the offset falls by 2 per step; with interval -40 it rises by
    // 2. Qt measures the dash offset in pen widths, so wider lines flow faster.
    const double step = interval_ > 0 ? -speed_ : speed_;
    pen_->setDashOffset(pen_->dashOffset() + step);
    requestModel(RMA_UPDATE);
    nextFrame_ = period + now;
}

// ---- grips

int DbCurve::onGetGripPoints(IGripSet& grip) {
    // The brush grips are added even when the view shows no node grips, and they are not part of
    // the returned count.
    grip.append(brush_, "brush", L"Brush");
    if (!ViewContext::read(grip.view()).editorShowsGrips()) return 0;
    PathSegmentList list;
    list.fromPath(path_);
    for (int s = 0; s < list.subPathCount(); ++s) {
        // Grips must be added in the order of the path's elements, because a grip index is later
        // used as an element index. A move, a line and a cubic give 1 + 1 + 3 = 5 grips: nodes at
        // 0 and 1, control points at 2 and 3, and the cubic's end node at 4.
        for (const PathNode& node : list.subPath(s)) {
            switch (node.kind) {
                case PathNode::Move:
                    grip.append(GripPoint::Node, node.end, tr("entity", L"曲线起始节点"),
                                kCurveNodeColour, kNodeSnap);
                    break;
                case PathNode::Line:
                    grip.append(GripPoint::Node, node.end, tr("entity", L"直线节点"),
                                kCurveNodeColour, kNodeSnap);
                    break;
                case PathNode::Cubic:
                    grip.append(GripPoint::ControlPoint, node.first,
                                tr("entity", L"曲线节点控制点1"), kCurveFirstControlColour, 0);
                    grip.append(GripPoint::ControlPoint, node.second,
                                tr("entity", L"曲线节点控制点2"), kCurveSecondControlColour, 0);
                    grip.append(GripPoint::Node, node.end, tr("entity", L"曲线节点"),
                                kCurveNodeColour, kNodeSnap);
                    break;
                default:
                    break;
            }
        }
    }
    // Equals the number of grips added in the loop, as a cubic takes three elements in a
    // QPainterPath.
    return path_.elementCount();
}

bool DbCurve::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!ViewContext::read(grip.view()).editorShowsGrips()) return false;
    // The path only needs regen() when an element was really moved; otherwise the drag is reported
    // as not handled.
    if (!dragPathElement(path_, index, point)) return false;
    regen();
    return true;
}

// ---- node editing

bool DbCurve::isLineNode(int element) const {
    PathSegmentList list;
    list.fromPath(path_);
    const PathElementRef ref = list.elementAt(element);
    // No check of the part is needed here, since a line node has just one element.
    return ref.isValid() &&
           list.subPath(ref.subPath)[static_cast<size_t>(ref.node)].kind == PathNode::Line;
}

bool DbCurve::isCubicEnd(int element) const {
    PathSegmentList list;
    list.fromPath(path_);
    const PathElementRef ref = list.elementAt(element);
    // A cubic owns three elements, and its two control points must not pass for the node itself.
    // In a path of a move, a line and a cubic, element 4 passes while 2 and 3 do not.
    return ref.isValid() && ref.part == PathElementRef::End &&
           list.subPath(ref.subPath)[static_cast<size_t>(ref.node)].kind == PathNode::Cubic;
}

bool DbCurve::canRemoveNode(int element) const {
    return canRemovePathNode(path_, element);
}

void DbCurve::replacePath(View& view, const std::string& name, const QPainterPath& path) {
    Model& model = ViewContext(view).model();
    model.beginAction(name);
    // Recorded while path_ still holds the old nodes, because undo has to bring those back. Moving
    // this below the assignment would lose them.
    model.appendModifyObjectAction(this, kPointsProperty);
    path_ = path;
    regen();
    model.endAction(true);
}

bool DbCurve::runNodeCommand(View& view, const QPointF& point, int gripIndex,
                             const std::string& command) {
    PathSegmentList list;
    list.fromPath(path_);
    // All edits work on copies, and replacePath is reached only after one succeeded. A refused
    // command thus leaves path_ as it was and adds no undo step.
    QPainterPath rebuilt = path_;
    // Without a grip the click was on the curve itself, where only adding a node makes sense; the
    // other commands need an element.
    if (gripIndex < 0) {
        if (command != "DbCurve::add_line" && command != "DbCurve::add_curve") return false;
        const bool cubic = command == "DbCurve::add_curve";
        if (!list.insertNodeNear(point, cubic)) return false;
        list.toPath(rebuilt);
        replacePath(view, cubic ? "添加曲线段" : "添加曲线直线段", rebuilt);
        return true;
    }
    if (command == "DbCurve::remove") {
        // Works directly on the copied path, whereas the two conversions change the node list and
        // then write it out with toPath.
        if (!removePathNode(rebuilt, gripIndex)) return false;
        replacePath(view, "删除曲线节点", rebuilt);
        return true;
    }
    if (command == "DbCurve::to_line") {
        if (!list.curveToLine(gripIndex)) return false;
        list.toPath(rebuilt);
        replacePath(view, "转换曲线到直线", rebuilt);
        return true;
    }
    if (command == "DbCurve::to_curve") {
        if (!list.lineToCurve(gripIndex)) return false;
        list.toPath(rebuilt);
        replacePath(view, "转换直线到曲线", rebuilt);
        return true;
    }
    return false;
}

bool DbCurve::onContextMenu(View& view, ContextMenuEntries& menu, const QPointF& point,
                            int gripIndex, std::string& command) {
    Data group("menu");
    if (ViewContext::read(view).editorShowsGrips()) {
        auto add = [&group](const char* name, const char* title) -> Data& {
            return group.push("action").setValue("command", name).setValue("title", title);
        };
        if (gripIndex < 0) {
            add("DbCurve::add_line", "添加直线节点");
            add("DbCurve::add_curve", "添加曲线节点");
        } else {
            add("DbCurve::remove", "删除节点").setValue("enabled", canRemoveNode(gripIndex));
            // Start nodes and control points match neither test and are offered removal only.
            if (isCubicEnd(gripIndex))
                add("DbCurve::to_line", "转换为线段");
            else if (isLineNode(gripIndex))
                add("DbCurve::to_curve", "转换为曲线段");
        }
        // The group has to be in the menu before the base class call below, which shows it.
        menu.push(group);
    }
    // The entity can be deleted while the menu is open. The reader notices this, so nothing of
    // this object may be used after the call until isValid() has been checked.
    const DbObjectReader alive(this);
    if (DbEntity::onContextMenu(view, menu, point, gripIndex, command)) return true;
    if (command.empty() || !alive.isValid()) return false;
    return runNodeCommand(view, point, gripIndex, command);
}

}  // namespace kx
