/*
 * Implements two shapes cut from a circle, a chord and a pie, on one base class that holds the
 * pen, brush and arc geometry. The base handles properties, copying, transforms, grips and
 * selection; each shape supplies its outline, drawing and hit test. Transforms and grip edits
 * change the three grip points and then fit a new circle through them. The grips can be stale
 * after the circle form changes, so code that reads them calls updateGrips first; the geometry is
 * mutable so that const methods can do so too.
 */
#include "libpxlent/entities/chordpie.h"

#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/entity/gripset.h"
#include "kx/value/themecolor.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/arcentityparts.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

// Offering grips and accepting their moves both depend on this test, so the two stay consistent.
bool chordPieGripsEnabled(const View& view) {
    return shape::gripFeature(view) || shape::commandRunning(view);
}

}  // namespace

// ---- shared part

DbCircleCut::DbCircleCut(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    // With no brush style filled() is false, so a new shape is selected by its lines until it gets
    // a brush.
    brush_ = QBrush(Qt::NoBrush);
    brush_.brush().setObject(this);
}

DbCircleCut::~DbCircleCut() = default;

const PropertyTable<DbCircleCut>& DbCircleCut::properties() {
    using Self = DbCircleCut;
    using Table = PropertyTable<Self>;
    // constexpr because the member pointer is passed as a template argument below.
    constexpr auto geometry = &Self::geometry_;
    const char* const real = R"(type="real"; access=79)";
    // One table serves reading, writing, copying and the definition text of both shapes, so an
    // entry added here takes part in all of them.
    static const Table table(
        arcpart::geometryEntries<geometry, Self>(
            R"(type="point"; access=79)", real,
            {
                Table::member<&Self::pen_>("pen", R"(type="pen"; access=79)"),
                Table::member<&Self::brush_>("brush", R"(type="brush"; access=79)"),
            }),
        "center,radius,startAngle,spanAngle,pen,brush");
    return table;
}

DbCircleCut& DbCircleCut::operator=(const DbCircleCut& other) {
    // Self-assignment returns early and skips the regen.
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    properties().copy(*this, other);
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
    // Must come before appendOutline, which is const, reads the start grip and does not refresh
    // it.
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
    return properties().set(*this, name, value);
}

RESULT DbCircleCut::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbCircleCut::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

bool DbCircleCut::onEvent(EntityEvent event, const QPointF&) {
    return arcpart::onEvent(geometry_, event);
}

bool DbCircleCut::onTransfrom(const QTransform& transform) {
    // Refreshed before mapping: were the flag still set, a later refresh would replace the mapped
    // points with the old ones.
    geometry_.updateGrips();
    geometry_.startGrip = transform.map(geometry_.startGrip);
    geometry_.middleGrip = transform.map(geometry_.middleGrip);
    geometry_.endGrip = transform.map(geometry_.endGrip);
    transformBrush(transform, brush_);
    // The result is always a circular arc, even under uneven scaling. Grips (1, 0), (0, -1), (-1,
    // 0) stretched by 2 in x become (2, 0), (0, -1), (-2, 0), which gives centre (0, 1.5) and
    // radius 2.5. Mirroring reverses the grips' direction, which updateFromGrips sorts out.
    if (geometry_.updateFromGrips()) regen();
    return true;
}

bool DbCircleCut::onGetPainterPath(QPainterPath& path) {
    geometry_.updateGrips();
    appendOutline(path);
    return true;
}

bool DbCircleCut::onGetBoundRect(QRectF& rect) const {
    // Bounds the bare outline; the pen's width is not added.
    rect = outline().boundingRect();
    return true;
}

bool DbCircleCut::onSelectByPolygon(View&, const QPolygonF& polygon) {
    const QPainterPath path = outline();
    if (filled()) {
        QPainterPath area;
        area.addPolygon(polygon);
        // Compares areas, with Qt closing the open outline implicitly, so a polygon lying wholly
        // inside a filled shape also selects it.
        return path.intersects(area);
    }
    return intersects(path, polygon);
}

int DbCircleCut::onGetGripPoints(IGripSet& grip) {
    // Added before the test below, so the brush is offered even when the arc grips are not; the
    // count returned is then 0.
    grip.append(brush_, "brush", L"Brush");
    if (!chordPieGripsEnabled(grip.view())) return 0;
    return arcpart::appendGrips(geometry_, grip);
}

bool DbCircleCut::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!chordPieGripsEnabled(grip.view())) return false;
    if (!arcpart::moveGrip(geometry_, index, point)) return false;
    // A move that makes the grips collinear still counts as handled, but the circle stays as it
    // was and nothing is regenerated.
    if (geometry_.updateFromGrips()) regen();
    return true;
}

// ---- chord

DbChord::DbChord(ClassDefine* classDefine, IObjectContainer* container)
    : DbCircleCut(classDefine, container) {}

DbChord::~DbChord() = default;

DbChord& DbChord::operator=(const DbChord& other) {
    // The chord has no fields of its own, so the base copy is complete.
    DbCircleCut::operator=(other);
    return *this;
}

const char* DbChord::definitionText() {
    return properties().definitionText();
}

void DbChord::appendOutline(QPainterPath& path) const {
    // Adds the arc alone; the straight side is left to whoever closes the path, while drawChord in
    // onDraw draws it itself.
    geometry_.appendArc(path);
}

void DbChord::onDraw(View&, QPainter& painter) {
    preparePainter(painter);
    painter.drawChord(geometry_.drawingRect(), geometry_.startSixteenths(),
                      geometry_.spanSixteenths());
}

bool DbChord::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    geometry_.updateGrips();
    // Half the pen's width plus the tolerance: a pen of 4 and a tolerance of 3 reach 5 to either
    // side of a line.
    const double reach = pen_->widthF() * 0.5 + tolerance;
    const QLineF ray(geometry_.centre, point);
    const double d = ray.length();
    // QLineF::angle also counts counter-clockwise in degrees from the positive x axis, so it can
    // be compared with the stored angles directly.
    const bool withinAngle = geometry_.angleWithinBounds(ray.angle());
    // The straight side is tested first because it is a hit whether or not the shape is filled.
    if (distancePtoSegment(point, geometry_.startGrip, geometry_.endGrip) <= reach) return true;
    if (!fill && !filled()) return std::abs(d - geometry_.radius) <= reach && withinAngle;
    // The triangle between the centre and the chord is what separates a sector from a chord. With
    // radius 10 and span 90 the chord runs about 7.07 from the centre, so along the middle
    // direction a point at 5 is in the triangle and misses, while one at 8 hits.
    const QPolygonF triangle({geometry_.startGrip, geometry_.centre, geometry_.endGrip});
    const bool inTriangle = triangle.containsPoint(point, Qt::WindingFill);
    const bool inSector = d <= geometry_.radius + reach && withinAngle;
    // Up to a half turn the chord is the sector without the triangle, beyond it the sector with.
    if (std::abs(geometry_.spanAngle) <= 180) return inSector && !inTriangle;
    // With span 270 the triangle lies in the quarter the sweep leaves out, so it has to be added
    // to the sector.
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
    return properties().definitionText();
}

void DbPie::appendOutline(QPainterPath& path) const {
    path.moveTo(geometry_.centre);
    path.lineTo(geometry_.startGrip);
    // arcTo continues from the start grip; the radius back to the centre is not added, so the path
    // stays open.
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
    // Both radii are tested with their full reach before the angle test, which would refuse a
    // point just outside the sweep even when it touches the pen line.
    if (distancePtoSegment(point, geometry_.centre, geometry_.startGrip) <= reach ||
        distancePtoSegment(point, geometry_.centre, geometry_.endGrip) <= reach)
        return true;
    if (!fill && !filled()) return std::abs(d - geometry_.radius) <= reach && withinAngle;
    // No triangle correction as in the chord: the filled pie is the sector itself, widened by the
    // reach at the arc.
    return d <= geometry_.radius + reach && withinAngle;
}

}  // namespace kx
