/*
 * Holds an arc in two forms, as centre, radius and angles and as three grips on the curve, and
 * keeps both in step through geometry_. Property writes change the first form and mark the grips
 * stale, so code that needs the grips calls updateGripPoints() beforehand. Transforms and grip
 * drags change the grips, and updateCenterAndRadius() then derives the first form from them.
 * Drawing, bounds and hit tests work from that same geometry.
 */
#include "libpxlent/entities/arc.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

#include "kx/base/language.h"
#include "kx/entity/gripset.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/arcentityparts.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

// Grips are offered and moved in the grip editor, or while a command runs.
bool gripsEnabled(const View& view) {
    return shape::gripFeature(view) || shape::commandRunning(view);
}

}  // namespace

DbArc::DbArc(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbArc::~DbArc() = default;

const PropertyTable<DbArc>& DbArc::properties() {
    using Self = DbArc;
    using Table = PropertyTable<Self>;
    // Passed as a template argument, so that the shared arc entries can reach this class's own
    // geometry member.
    constexpr auto geometry = &Self::geometry_;
    const char* const real = R"(type="real"; access=79; category=3)";
    static const Table table(
        arcpart::geometryEntries<geometry, Self>(
            R"(type="point"; access=79; category=3)", real,
            {
                Table::member<&Self::pen_>("pen", R"(type="pen"; access=79; category=2)"),
            }),
        "center,radius,startAngle,spanAngle,pen");
    return table;
}

const char* DbArc::definitionText() {
    return properties().definitionText();
}

double DbArc::formatAngle(double degrees) {
    return shape::normalisedDegrees(degrees);
}

DbArc& DbArc::operator=(const DbArc& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    // Brings over the pen and, through the entry for the centre, the complete geometry. regen()
    // has to follow, since the shape depends on both.
    properties().copy(*this, other);
    regen();
    return *this;
}

QPointF DbArc::startGrip() const {
    // Possible in a const method because geometry_ is mutable.
    updateGripPoints();
    return geometry_.startGrip;
}

QPointF DbArc::middleGrip() const {
    updateGripPoints();
    return geometry_.middleGrip;
}

QPointF DbArc::endGrip() const {
    updateGripPoints();
    return geometry_.endGrip;
}

void DbArc::updateCenterAndRadius() {
    if (geometry_.updateFromGrips()) regen();
}

QPainterPath DbArc::arcPath() const {
    updateGripPoints();
    QPainterPath path;
    geometry_.appendArc(path);
    return path;
}

// ---- properties and commands

RESULT DbArc::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbArc::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbArc::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbArc::onEvent(EntityEvent event, const QPointF&) {
    return arcpart::onEvent(geometry_, event);
}

// ---- geometry

bool DbArc::onTransfrom(const QTransform& transform) {
    // Refreshed before mapping: grips left stale by a property write would otherwise carry the old
    // shape into the result. Since only three points are mapped, an uneven scale gives another
    // circle and not an ellipse. A half circle of radius 1 with grips (-1,0), (0,1) and (1,0),
    // stretched to double width, becomes an arc through (-2,0), (0,1) and (2,0), with radius 2.5
    // about (0,-1.5).
    updateGripPoints();
    geometry_.startGrip = transform.map(geometry_.startGrip);
    geometry_.middleGrip = transform.map(geometry_.middleGrip);
    geometry_.endGrip = transform.map(geometry_.endGrip);
    updateCenterAndRadius();
    return true;
}

void DbArc::onDraw(View&, QPainter& painter) {
    updateGripPoints();
    painter.setPen(pen_.pen().pen());
    painter.setBrush(Qt::NoBrush);
    // QPainter counts arc angles in sixteenths of a degree, so 90 degrees is passed as 1440.
    painter.drawArc(geometry_.drawingRect(), geometry_.startSixteenths(),
                    geometry_.spanSixteenths());
}

bool DbArc::onGetPainterPath(QPainterPath& path) {
    updateGripPoints();
    geometry_.appendArc(path);
    return true;
}

bool DbArc::onGetBoundRect(QRectF& rect) const {
    // The box of the bare curve; the width of the pen is not part of it.
    rect = arcPath().boundingRect();
    return true;
}

bool DbArc::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return intersects(arcPath(), polygon);
}

bool DbArc::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    updateGripPoints();
    const QLineF ray(geometry_.centre, point);
    // Half the stroke lies on either side of the curve. With radius 50, a pen 4 wide and a
    // tolerance of 3 the reach is 5, so distances of 45 to 55 from the centre hit, provided that
    // the direction lies within the arc.
    const double reach = pen_->widthF() * 0.5 + tolerance;
    return std::abs(ray.length() - geometry_.radius) <= reach && angleWithinBounds(ray.angle());
}

// ---- grips

int DbArc::onGetGripPoints(IGripSet& grip) {
    if (!gripsEnabled(grip.view())) return 0;
    return arcpart::appendGrips(geometry_, grip);
}

bool DbArc::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!gripsEnabled(grip.view())) return false;
    if (!arcpart::moveGrip(geometry_, index, point)) return false;
    // Only one grip has moved; the new circle is drawn through it and the two that stayed.
    updateCenterAndRadius();
    return true;
}

}  // namespace kx
