/*
 * Implements a circle whose only geometry is its radius around the origin of its own frame.
 * Drawing, bounds, hit tests and grips compute from that radius in local coordinates, while the
 * clip and the exported path go through matrix() first. Property reads and writes go to the base
 * class and reach the table in properties() only when the base does not know the name. Resizing
 * and grip drags write the radius directly and then call regen().
 */
#include "libpxlent/entities/circle.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kBrushProperty = "brush";

}  // namespace

DbCircle::DbCircle(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), brush_(QBrush(), this) {
    setShowBaseGripPoint(true);
}

DbCircle::~DbCircle() = default;

const PropertyTable<DbCircle>& DbCircle::properties() {
    using Table = PropertyTable<DbCircle>;
    // Built once, on the first call, and shared by all circles. Writes to the radius go through
    // shape::storePositive; the pen and brush entries name no writer.
    static const Table table(
        {
            Table::member<&DbCircle::radius_>("radius", R"(type="real"; access=79)")
                .writtenBy(&shape::storePositive<&DbCircle::radius_, DbCircle>),
            Table::member<&DbCircle::pen_>("pen", R"(type="pen"; access=79)"),
            Table::brush<&DbCircle::brush_>("brush", R"(type="brush"; access=79)"),
        },
        "radius,pen,brush");
    return table;
}

const char* DbCircle::definitionText() {
    return properties().definitionText();
}

DbCircle& DbCircle::operator=(const DbCircle& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    return *this;
}

QPainterPath DbCircle::circlePath() const {
    QPainterPath path;
    path.addEllipse(QPointF(0, 0), radius_, radius_);
    return path;
}

bool DbCircle::size(double& width, double& height) {
    width = radius_;
    height = radius_;
    return true;
}

bool DbCircle::resize(double width, double height) {
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes.
    if (!(width > 0) || !(height > 0)) return false;
    radius_ = std::min(width, height);
    regen();
    return true;
}

void DbCircle::onClipChildren(View&, QPainter& painter) {
    painter.setClipping(true);
    // The painter is not in the circle's frame here, unlike in onDraw, so the path is mapped
    // first. IntersectClip narrows a clip already set instead of replacing it.
    painter.setClipPath(matrix().map(circlePath()), Qt::IntersectClip);
}

bool DbCircle::onGetPainterPath(QPainterPath& path) {
    path = matrix().map(circlePath());
    return true;
}

bool DbCircle::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return shape::roundAnchorSlot(matrix(), radius_, slot, point, horizontal, rect);
}

// The radius is measured from the circle's own origin, so a moved base point leaves nothing to
// recalculate.
bool DbCircle::onBasePointChanged(double, double) {
    return true;
}

// ---- properties

RESULT DbCircle::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    // Any other answer of the base class is final, failures included, so the table cannot take
    // over a base property.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbCircle::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbCircle::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- geometry

void DbCircle::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_);
    painter.setBrush(brush_);
    painter.drawEllipse(QPointF(0, 0), radius_, radius_);
}

bool DbCircle::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(-radius_, -radius_, 2 * radius_, 2 * radius_);
    return true;
}

bool DbCircle::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    const double d = std::hypot(point.x(), point.y());
    // With radius 10, pen width 2 and tolerance 3, a filled circle is hit up to 14 from the
    // centre; an unfilled one only from 7 to 13.
    if (fill || filled()) return d <= pen_->widthF() / 2 + radius_ + tolerance;
    return std::abs(d - radius_) <= tolerance;
}

bool DbCircle::onSelectByPolygon(View&, const QPolygonF& polygon) {
    const QPainterPath path = circlePath();
    if (filled()) {
        QPainterPath area;
        area.addPolygon(polygon);
        // Compares areas, so a polygon lying wholly inside the filled circle also selects it.
        return path.intersects(area);
    }
    return intersects(path, polygon);
}

// ---- grips

int DbCircle::onGetGripPoints(IGripSet& grip) {
    grip.append(brush_, kBrushProperty, L"Brush");
    const View& view = grip.view();
    // The brush is offered in either case; the four quadrant points need the grip feature or a
    // running command, and onSetGripPoints repeats the condition.
    if (!shape::gripFeature(view) && !shape::commandRunning(view)) return 0;
    const std::wstring tooltip = tr("entity", L"象限点");
    const QPointF points[4] = {QPointF(radius_, 0), QPointF(0, -radius_), QPointF(-radius_, 0),
                               QPointF(0, radius_)};
    for (const QPointF& point : points) {
        grip.append(GripPoint::Node, point, tooltip, shape::gripColour(), shape::kGripSnap);
    }
    return 4;
}

bool DbCircle::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    const View& view = grip.view();
    if (!shape::gripFeature(view) && !shape::commandRunning(view)) return false;
    if (index < 0 || index > 3) return false;
    // All four points act alike: the radius becomes the distance from the centre, so a drag to (3,
    // 4) gives 5.
    radius_ = std::hypot(point.x(), point.y());
    regen();
    return true;
}

}  // namespace kx
