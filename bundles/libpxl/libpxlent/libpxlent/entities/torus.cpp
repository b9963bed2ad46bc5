#include "libpxlent/entities/torus.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kOuterProperty = "r";
const char* const kInnerProperty = "r_in";
const char* const kStartProperty = "sang";
const char* const kSpanProperty = "span";
const char* const kBrushProperty = "brush";

constexpr uint16_t kOutlineStale = DbObject::StatusRegen;

QPointF polar(double length, double angle) {
    return QLineF::fromPolar(length, angle).p2();
}

// The radius writes of ring and arc: the outer one above 0 pulls the inner one down, the inner
// one from 0 pulls the outer one up. RES_UNDEFINE_PROPERTY for other names.
RESULT setRadius(const std::string& name, const Variable& value, double& outer, double& inner) {
    if (name != kOuterProperty && name != kInnerProperty) return RES_UNDEFINE_PROPERTY;
    double number = 0;
    if (!value.get(number)) return RES_ERROR;
    if (name == kOuterProperty) {
        if (!(number > 0)) return RES_ERROR;
        outer = number;
        if (outer < inner) inner = outer;
    } else {
        if (!(number >= 0)) return RES_ERROR;
        inner = number;
        if (inner > outer) outer = inner;
    }
    return RES_SUCCESS;
}

// The inner (0) and outer (1) radius grips of ring and arc; the radii never cross.
bool moveRadiusGrip(int index, const QPointF& point, double& outer, double& inner) {
    const double d = std::hypot(point.x(), point.y());
    if (index == 0) {
        if (d <= outer) inner = d;
        return true;
    }
    if (index == 1) {
        if (d >= inner) outer = d;
        return true;
    }
    return false;
}

// The ring's hit test without the sweep.
bool ringHit(double d, double outer, double inner, double penWidth, double tolerance, bool area) {
    if (area) return d <= penWidth / 2 + outer + tolerance && d >= inner - penWidth / 2 - tolerance;
    return std::abs(d - outer) <= tolerance || std::abs(d - inner) <= tolerance;
}

}  // namespace

// ---- ring

DbTorus::DbTorus(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), brush_(QBrush(), this) {
    setShowBaseGripPoint(true);
    // A new ring paints at once.
    setStatus(kOutlineStale, true);
}

DbTorus::~DbTorus() = default;

const char* DbTorus::definitionText() {
    return R"d({ interface{ properties{ r{ type="real"; access=79 } r_in{ type="real"; access=79 } pen{ type="pen"; access=79 } brush{ type="brush"; access=79 } order="r,r_in,pen,brush" } } })d";
}

DbTorus& DbTorus::operator=(const DbTorus& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    r_ = other.r_;
    rIn_ = other.rIn_;
    outline_ = other.outline_;
    setStatus(kOutlineStale, other.status(kOutlineStale));
    return *this;
}

const QPainterPath& DbTorus::outline() const {
    if (status(kOutlineStale)) {
        outline_ = QPainterPath();
        outline_.addEllipse(QPointF(0, 0), rIn_, rIn_);
        outline_.addEllipse(QPointF(0, 0), r_, r_);
        setStatus(kOutlineStale, false);
    }
    return outline_;
}

void DbTorus::geometryChanged() {
    setStatus(kOutlineStale, true);
    regen();
}

void DbTorus::onClipChildren(View&, QPainter& painter) {
    QPainterPath disc;
    disc.addEllipse(QPointF(0, 0), r_, r_);
    painter.setClipping(true);
    painter.setClipPath(matrix().map(disc), Qt::IntersectClip);
}

bool DbTorus::onGetPainterPath(QPainterPath& path) {
    path = matrix().map(outline());
    return true;
}

bool DbTorus::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    return shape::roundAnchorSlot(matrix(), r_, slot, point, horizontal, rect);
}

bool DbTorus::onBasePointChanged(double, double) {
    return true;
}

RESULT DbTorus::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    result = setRadius(name, value, r_, rIn_);
    if (result == RES_SUCCESS) geometryChanged();
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return shape::setPenBrush(this, name, value, pen_, &brush_);
}

RESULT DbTorus::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kOuterProperty || name == kInnerProperty) {
        value.set(name == kOuterProperty ? r_ : rIn_);
        return RES_SUCCESS;
    }
    return shape::getPenBrush(name, value, pen_, &brush_);
}

RESULT DbTorus::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

void DbTorus::onDraw(View&, QPainter& painter) {
    const QPainterPath& path = outline();
    painter.setPen(pen_);
    painter.setBrush(brush_);
    painter.drawPath(path);
}

bool DbTorus::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(-r_, -r_, 2 * r_, 2 * r_);
    return true;
}

bool DbTorus::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    return ringHit(std::hypot(point.x(), point.y()), r_, rIn_, pen_->widthF(), tolerance,
                   fill || filled());
}

bool DbTorus::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return intersects(outline(), polygon);
}

int DbTorus::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, kBrushProperty, L"Brush");
    grip.append(GripPoint::Node, polar(rIn_, 135), tr("entity", L"内径点"), shape::gripColour(),
                shape::kGripSnap);
    grip.append(GripPoint::Node, polar(r_, 315), tr("entity", L"外径点"), shape::gripColour(),
                shape::kGripSnap);
    return 2;
}

bool DbTorus::onSetGripPoints(const EntityGrip&, int index, QPointF& point, GripDragMode) {
    if (!moveRadiusGrip(index, point, r_, rIn_)) return false;
    geometryChanged();
    return true;
}

// ---- ring arc

DbTorusArc::DbTorusArc(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), brush_(QBrush(), this) {
    setShowBaseGripPoint(true);
    // A new arc paints at once.
    setStatus(kOutlineStale, true);
}

DbTorusArc::~DbTorusArc() = default;

const char* DbTorusArc::definitionText() {
    return R"d({ interface{ properties{ r{ type="real"; access=79 } r_in{ type="real"; access=79 } sang{ type="real"; access=79 } span{ type="real"; access=79 } pen{ type="pen"; access=79; category=3 } brush{ type="brush"; access=79; category=3 } order="r,r_in,sang,span,pen,brush" } } })d";
}

DbTorusArc& DbTorusArc::operator=(const DbTorusArc& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    r_ = other.r_;
    rIn_ = other.rIn_;
    sang_ = other.sang_;
    span_ = other.span_;
    outline_ = other.outline_;
    setStatus(kOutlineStale, other.status(kOutlineStale));
    return *this;
}

const QPainterPath& DbTorusArc::outline() const {
    if (status(kOutlineStale)) {
        outline_ = QPainterPath();
        outline_.moveTo(polar(r_, sang_));
        outline_.arcTo(QRectF(-r_, -r_, 2 * r_, 2 * r_), sang_, span_);
        outline_.lineTo(polar(rIn_, sang_ + span_));
        outline_.arcTo(QRectF(-rIn_, -rIn_, 2 * rIn_, 2 * rIn_), sang_ + span_, -span_);
        outline_.closeSubpath();
        setStatus(kOutlineStale, false);
    }
    return outline_;
}

bool DbTorusArc::withinSweep(double angle) const {
    const double offset = shape::normalisedDegrees(angle - sang_);
    return offset >= 0 && offset <= span_;
}

void DbTorusArc::geometryChanged() {
    setStatus(kOutlineStale, true);
    regen();
}

bool DbTorusArc::onGetPainterPath(QPainterPath& path) {
    path = matrix().map(outline());
    return true;
}

bool DbTorusArc::onBasePointChanged(double, double) {
    return true;
}

RESULT DbTorusArc::onSet(const std::string& name, const Variable& value,
                         PropertyWriteReason reason) {
    RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    result = setRadius(name, value, r_, rIn_);
    if (result == RES_SUCCESS) geometryChanged();
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kStartProperty || name == kSpanProperty) {
        double number = 0;
        // A non-finite angle is refused: it has no place on the circle.
        if (!value.get(number) || !std::isfinite(number)) return RES_ERROR;
        (name == kStartProperty ? sang_ : span_) = shape::normalisedDegrees(number);
        geometryChanged();
        return RES_SUCCESS;
    }
    return shape::setPenBrush(this, name, value, pen_, &brush_);
}

RESULT DbTorusArc::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    const double* number = name == kOuterProperty   ? &r_
                           : name == kInnerProperty ? &rIn_
                           : name == kStartProperty ? &sang_
                           : name == kSpanProperty  ? &span_
                                                    : nullptr;
    if (number) {
        value.set(*number);
        return RES_SUCCESS;
    }
    return shape::getPenBrush(name, value, pen_, &brush_);
}

RESULT DbTorusArc::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

void DbTorusArc::onDraw(View&, QPainter& painter) {
    const QPainterPath& path = outline();
    painter.setPen(pen_);
    painter.setBrush(brush_);
    painter.drawPath(path);
}

bool DbTorusArc::onGetBoundRect(QRectF& rect) const {
    rect = outline().boundingRect();
    return true;
}

bool DbTorusArc::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    const double d = std::hypot(point.x(), point.y());
    const double angle = QLineF(QPointF(0, 0), point).angle();
    if (fill || filled()) {
        return ringHit(d, r_, rIn_, pen_->widthF(), tolerance, true) && withinSweep(angle);
    }
    if (std::abs(d - r_) <= tolerance) return withinSweep(angle);
    if (std::abs(d - rIn_) <= tolerance) return withinSweep(angle);
    return false;
}

bool DbTorusArc::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return intersects(outline(), polygon);
}

int DbTorusArc::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, kBrushProperty, L"Brush");
    const double middle = sang_ + span_ / 2;
    const double between = (rIn_ + r_) / 2;
    const QColor& colour = shape::gripColour();
    grip.append(GripPoint::Node, polar(rIn_, middle), tr("entity", L"内径点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, polar(r_, middle), tr("entity", L"外径点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, polar(between, sang_), tr("entity", L"起始点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, polar(between, sang_ + span_), tr("entity", L"终止点"), colour,
                shape::kGripSnap);
    return 4;
}

bool DbTorusArc::onSetGripPoints(const EntityGrip&, int index, QPointF& point, GripDragMode) {
    if (index == 2 || index == 3) {
        const double angle = shape::normalisedDegrees(QLineF(QPointF(0, 0), point).angle());
        if (index == 2) {
            // The end stays where it was.
            span_ = shape::normalisedDegrees(span_ + sang_ - angle);
            sang_ = angle;
        } else {
            span_ = shape::normalisedDegrees(angle - sang_);
        }
    } else if (!moveRadiusGrip(index, point, r_, rIn_)) {
        return false;
    }
    geometryChanged();
    return true;
}

}  // namespace kx
