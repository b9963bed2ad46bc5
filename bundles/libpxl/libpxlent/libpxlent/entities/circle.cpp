#include "libpxlent/entities/circle.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kRadiusProperty = "radius";
const char* const kBrushProperty = "brush";

}  // namespace

DbCircle::DbCircle(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), brush_(QBrush(), this) {
    setShowBaseGripPoint(true);
}

DbCircle::~DbCircle() = default;

const char* DbCircle::definitionText() {
    return R"d({ interface{ properties{ radius{ type="real"; access=79 } pen{ type="pen"; access=79 } brush{ type="brush"; access=79 } order="radius,pen,brush" } } })d";
}

DbCircle& DbCircle::operator=(const DbCircle& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    radius_ = other.radius_;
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
    if (!(width > 0) || !(height > 0)) return false;
    radius_ = std::min(width, height);
    regen();
    return true;
}

void DbCircle::onClipChildren(View&, QPainter& painter) {
    painter.setClipping(true);
    painter.setClipPath(matrix().map(circlePath()), Qt::IntersectClip);
}

bool DbCircle::onGetPainterPath(QPainterPath& path) {
    path = matrix().map(circlePath());
    return true;
}

bool DbCircle::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return shape::roundAnchorSlot(matrix(), radius_, slot, point, horizontal, rect);
}

bool DbCircle::onBasePointChanged(double, double) {
    return true;
}

// ---- properties

RESULT DbCircle::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kRadiusProperty) {
        double number = 0;
        if (!value.get(number) || !(number > 0)) return RES_ERROR;
        radius_ = number;
        regen();
        return RES_SUCCESS;
    }
    return shape::setPenBrush(this, name, value, pen_, &brush_);
}

RESULT DbCircle::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kRadiusProperty) {
        value.set(radius_);
        return RES_SUCCESS;
    }
    return shape::getPenBrush(name, value, pen_, &brush_);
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
    if (fill || filled()) return d <= pen_->widthF() / 2 + radius_ + tolerance;
    return std::abs(d - radius_) <= tolerance;
}

bool DbCircle::onSelectByPolygon(View&, const QPolygonF& polygon) {
    const QPainterPath path = circlePath();
    if (filled()) {
        QPainterPath area;
        area.addPolygon(polygon);
        return path.intersects(area);
    }
    return intersects(path, polygon);
}

// ---- grips

int DbCircle::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, kBrushProperty, L"Brush");
    const View& view = grip.view();
    if (!shape::gripFeature(view) && !shape::commandRunning(view)) return 0;
    const std::wstring tooltip = tr("entity", L"象限点");
    const QPointF points[4] = {QPointF(radius_, 0), QPointF(0, -radius_), QPointF(-radius_, 0),
                               QPointF(0, radius_)};
    for (const QPointF& point : points) {
        grip.append(GripPoint::Node, point, tooltip, shape::gripColour(), shape::kGripSnap);
    }
    return 4;
}

bool DbCircle::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    const View& view = grip.view();
    if (!shape::gripFeature(view) && !shape::commandRunning(view)) return false;
    if (index < 0 || index > 3) return false;
    radius_ = std::hypot(point.x(), point.y());
    regen();
    return true;
}

}  // namespace kx
