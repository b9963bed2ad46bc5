#include "libpxlent/entities/chordpie.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/edit/entitygrip.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/arcentityparts.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

bool gripsEnabled(const View& view) {
    return shape::gripFeature(view) || shape::commandRunning(view);
}

const char* const kCircleCutText =
    R"d({ interface{ properties{ center{ type="point"; access=79 } radius{ type="real"; access=79 } startAngle{ type="real"; access=79 } spanAngle{ type="real"; access=79 } pen{ type="pen"; access=79 } brush{ type="brush"; access=79 } order="center,radius,startAngle,spanAngle,pen,brush" } } })d";

}  // namespace

// ---- shared part

DbCircleCut::DbCircleCut(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
}

DbCircleCut::~DbCircleCut() = default;

DbCircleCut& DbCircleCut::operator=(const DbCircleCut& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    pen_ = other.pen_;
    brush_ = other.brush_;
    geometry_ = other.geometry_;
    regen();
    return *this;
}

double DbCircleCut::formatAngle(double degrees) {
    return shape::normalisedDegrees(degrees);
}

QPointF DbCircleCut::startGrip() const {
    geometry_.updateGrips();
    return geometry_.startGrip;
}

QPointF DbCircleCut::middleGrip() const {
    geometry_.updateGrips();
    return geometry_.middleGrip;
}

QPointF DbCircleCut::endGrip() const {
    geometry_.updateGrips();
    return geometry_.endGrip;
}

bool DbCircleCut::onBasePointChanged(double, double) {
    return true;
}

void DbCircleCut::onClipChildren(View&, QPainter&) {}

QPainterPath DbCircleCut::outline() const {
    geometry_.updateGrips();
    QPainterPath path;
    appendOutline(path);
    return path;
}

void DbCircleCut::preparePainter(QPainter& painter) {
    geometry_.updateGrips();
    painter.setPen(static_cast<const QPen&>(pen_));
    painter.setBrush(static_cast<const QBrush&>(brush_));
}

RESULT DbCircleCut::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "center") {
        geometry_.gripsStale = true;
        regen();
        return value.get(geometry_.centre) ? RES_SUCCESS : RES_ERROR;
    }
    if (name == "radius") {
        double radius = 0;
        if (!value.get(radius) || !(radius > 0)) return RES_ERROR;
        geometry_.radius = radius;
        geometry_.gripsStale = true;
        regen();
        return RES_SUCCESS;
    }
    if (name == "startAngle" || name == "spanAngle") {
        geometry_.gripsStale = true;
        regen();
        double& angle = name == "startAngle" ? geometry_.startAngle : geometry_.spanAngle;
        return value.get(angle) ? RES_SUCCESS : RES_ERROR;
    }
    if (name == "pen") return value.get(&pen_, false) ? RES_SUCCESS : RES_ERROR;
    if (name == "brush") return value.get(&brush_, false) ? RES_SUCCESS : RES_ERROR;
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbCircleCut::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == "brush") {
        value.set(&brush_, true);
        return RES_SUCCESS;
    }
    return arcpart::getProperty(geometry_, pen_, name, value);
}

RESULT DbCircleCut::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbCircleCut::onEvent(EntityEvent event, const QPointF&) {
    return arcpart::onEvent(geometry_, event);
}

bool DbCircleCut::onTransfrom(const QTransform& transform) {
    geometry_.updateGrips();
    geometry_.startGrip = transform.map(geometry_.startGrip);
    geometry_.middleGrip = transform.map(geometry_.middleGrip);
    geometry_.endGrip = transform.map(geometry_.endGrip);
    transformBrush(transform, brush_);
    if (geometry_.updateFromGrips()) regen();
    return true;
}

bool DbCircleCut::onGetPainterPath(QPainterPath& path) {
    geometry_.updateGrips();
    appendOutline(path);
    return true;
}

bool DbCircleCut::onGetBoundRect(QRectF& rect) const {
    rect = outline().boundingRect();
    return true;
}

bool DbCircleCut::onSelectByPolygon(View&, const QPolygonF& polygon) {
    const QPainterPath path = outline();
    if (filled()) {
        QPainterPath area;
        area.addPolygon(polygon);
        return path.intersects(area);
    }
    return intersects(path, polygon);
}

int DbCircleCut::onGetGripPoints(EntityGrip& grip) {
    grip.append(brush_, "brush", L"Brush");
    if (!gripsEnabled(grip.view())) return 0;
    return arcpart::appendGrips(geometry_, grip);
}

bool DbCircleCut::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    if (!gripsEnabled(grip.view())) return false;
    if (!arcpart::moveGrip(geometry_, index, point)) return false;
    if (geometry_.updateFromGrips()) regen();
    return true;
}

// ---- chord

DbChord::DbChord(ClassDefine* classDefine, IObjectContainer* container)
    : DbCircleCut(classDefine, container) {}

DbChord::~DbChord() = default;

DbChord& DbChord::operator=(const DbChord& other) {
    DbCircleCut::operator=(other);
    return *this;
}

const char* DbChord::definitionText() {
    return kCircleCutText;
}

void DbChord::appendOutline(QPainterPath& path) const {
    geometry_.appendArc(path);
}

void DbChord::onDraw(View&, QPainter& painter) {
    preparePainter(painter);
    painter.drawChord(geometry_.drawingRect(), geometry_.startSixteenths(),
                      geometry_.spanSixteenths());
}

bool DbChord::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    geometry_.updateGrips();
    const double reach = pen_->widthF() * 0.5 + tolerance;
    const QLineF ray(geometry_.centre, point);
    const double d = ray.length();
    const bool withinAngle = geometry_.angleWithinBounds(ray.angle());
    if (distancePtoSegment(point, geometry_.startGrip, geometry_.endGrip) <= reach) return true;
    if (!fill && !filled()) return std::abs(d - geometry_.radius) <= reach && withinAngle;
    const QPolygonF triangle({geometry_.startGrip, geometry_.centre, geometry_.endGrip});
    const bool inTriangle = triangle.containsPoint(point, Qt::WindingFill);
    const bool inSector = d <= geometry_.radius + reach && withinAngle;
    // Up to a half turn the chord is the sector without the triangle, beyond it the sector with.
    if (std::abs(geometry_.spanAngle) <= 180) return inSector && !inTriangle;
    return inSector || inTriangle;
}

// ---- pie

DbPie::DbPie(ClassDefine* classDefine, IObjectContainer* container)
    : DbCircleCut(classDefine, container) {}

DbPie::~DbPie() = default;

DbPie& DbPie::operator=(const DbPie& other) {
    DbCircleCut::operator=(other);
    return *this;
}

const char* DbPie::definitionText() {
    return kCircleCutText;
}

void DbPie::appendOutline(QPainterPath& path) const {
    path.moveTo(geometry_.centre);
    path.lineTo(geometry_.startGrip);
    path.arcTo(geometry_.drawingRect(), geometry_.startAngle, geometry_.spanAngle);
}

void DbPie::onDraw(View&, QPainter& painter) {
    preparePainter(painter);
    painter.drawPie(geometry_.drawingRect(), geometry_.startSixteenths(),
                    geometry_.spanSixteenths());
}

bool DbPie::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    geometry_.updateGrips();
    const double reach = pen_->widthF() * 0.5 + tolerance;
    const QLineF ray(geometry_.centre, point);
    const double d = ray.length();
    const bool withinAngle = geometry_.angleWithinBounds(ray.angle());
    if (distancePtoSegment(point, geometry_.centre, geometry_.startGrip) <= reach ||
        distancePtoSegment(point, geometry_.centre, geometry_.endGrip) <= reach)
        return true;
    if (!fill && !filled()) return std::abs(d - geometry_.radius) <= reach && withinAngle;
    return d <= geometry_.radius + reach && withinAngle;
}

}  // namespace kx
