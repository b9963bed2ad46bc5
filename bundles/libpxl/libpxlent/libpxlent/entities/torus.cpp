/*
 * Draws, hit-tests and edits a ring and a sector of a ring, both centred on the origin of their
 * own frame. Property writes and grip drags change the radii and angles while keeping the inner
 * radius no larger than the outer, then call geometryChanged(), which marks the cached path stale.
 * outline() rebuilds that path on the next request, so painting, polygon selection and path export
 * share one shape. The stale mark is a status bit of the object, and assignment copies it together
 * with the path.
 */
#include "libpxlent/entities/torus.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

// Matches the name of the brush property in both tables below, so the brush grip and the property
// list mean the same attribute.
const char* const kTorusBrushProperty = "brush";

constexpr uint16_t kOutlineStale = DbObject::StatusRegen;

// Angles are in degrees, counter-clockwise on screen with y pointing down, as in QLineF: length 10
// at angle 90 gives (0, -10).
QPointF torusPolar(double length, double angle) {
    return QLineF::fromPolar(length, angle).p2();
}

// The radius writes of ring and arc: the outer one above 0 pulls the inner one down, the inner
// one from 0 pulls the outer one up; then the outline is made again.
template <auto Outer, auto Inner, auto Changed, class Owner>
bool storeOuterRadius(Owner& owner, const Variable& value) {
    double number = 0;
    // Written as a negated comparison so that NaN is refused too, since each comparison with NaN
    // is false.
    if (!value.get(number) || !(number > 0)) return false;
    owner.*Outer = number;
    // With r 10 and r_in 5, writing r = 3 leaves both at 3. A valid pair such as r = 3, r_in = 2
    // ends up the same whichever of the two is written first.
    if (owner.*Outer < owner.*Inner) owner.*Inner = owner.*Outer;
    (owner.*Changed)();
    return true;
}
template <auto Outer, auto Inner, auto Changed, class Owner>
bool storeInnerRadius(Owner& owner, const Variable& value) {
    double number = 0;
    // Zero is allowed here, unlike for the outer radius: it closes the hole.
    if (!value.get(number) || !(number >= 0)) return false;
    owner.*Inner = number;
    if (owner.*Inner > owner.*Outer) owner.*Outer = owner.*Inner;
    (owner.*Changed)();
    return true;
}

// An angle of the arc, normalised; a non-finite angle is refused: it has no place on the circle.
template <auto Member, auto Changed, class Owner>
bool storeArcAngle(Owner& owner, const Variable& value) {
    double number = 0;
    if (!value.get(number) || !std::isfinite(number)) return false;
    // Start angle and span both pass through here, so withinSweep() can compare its offset with a
    // span that is not negative.
    owner.*Member = shape::normalisedDegrees(number);
    (owner.*Changed)();
    return true;
}

// The inner (0) and outer (1) radius grips of ring and arc; the radii never cross.
bool moveRadiusGrip(int index, const QPointF& point, double& outer, double& inner) {
    // Only the distance from the centre counts, not the direction of the drag. A drag past the
    // other radius is accepted but changes nothing: with outer 10 and inner 5, the inner grip at
    // (6, 8) sets 10, while at (9, 12), distance 15, it leaves the radius alone. The property
    // writers differ, as they pull the other radius along.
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
    // The band grows by half the pen and the tolerance on both sides. With radii 10 and 5, pen
    // width 2 and tolerance 1, distances from 3 to 12 hit; without area only 4 to 6 and 9 to 11
    // do.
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

const PropertyTable<DbTorus>& DbTorus::properties() {
    using Self = DbTorus;
    using Table = PropertyTable<Self>;
    // Only the radii have writers that mark the outline stale, because pen and brush do not enter
    // the path.
    static const Table table(
        {
            Table::member<&Self::r_>("r", R"(type="real"; access=79)")
                .writtenBy(&storeOuterRadius<&Self::r_, &Self::rIn_, &Self::geometryChanged, Self>),
            Table::member<&Self::rIn_>("r_in", R"(type="real"; access=79)")
                .writtenBy(&storeInnerRadius<&Self::r_, &Self::rIn_, &Self::geometryChanged, Self>),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79)"),
            Table::brush<&Self::brush_>("brush", R"(type="brush"; access=79)"),
        },
        "r,r_in,pen,brush");
    return table;
}

const char* DbTorus::definitionText() {
    return properties().definitionText();
}

DbTorus& DbTorus::operator=(const DbTorus& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    // Path and stale bit have to travel together: an old path arriving with the bit clear would be
    // drawn with the wrong radii.
    outline_ = other.outline_;
    setStatus(kOutlineStale, other.status(kOutlineStale));
    return *this;
}

const QPainterPath& DbTorus::outline() const {
    if (status(kOutlineStale)) {
        outline_ = QPainterPath();
        // A fresh QPainterPath fills by the odd-even rule, so the area inside both circles stays
        // empty and forms the hole.
        outline_.addEllipse(QPointF(0, 0), rIn_, rIn_);
        outline_.addEllipse(QPointF(0, 0), r_, r_);
        setStatus(kOutlineStale, false);
    }
    return outline_;
}

void DbTorus::geometryChanged() {
    // Marked before regen(), so that an outline() requested from there is already rebuilt.
    setStatus(kOutlineStale, true);
    regen();
}

void DbTorus::onClipChildren(View&, QPainter& painter) {
    // Children are clipped to the full outer disc, so they also show inside the hole. The disc is
    // mapped by matrix(), whereas onDraw paints the outline unmapped; IntersectClip narrows a clip
    // the painter already has instead of replacing it.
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
    // Nothing to update: the radii and the path are relative to the frame's own origin.
    return true;
}

RESULT DbTorus::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbTorus::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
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
    // A brush on the ring or the caller's fill flag makes the whole band count; otherwise only the
    // two circles do.
    return ringHit(std::hypot(point.x(), point.y()), r_, rIn_, pen_->widthF(), tolerance,
                   fill || filled());
}

bool DbTorus::onSelectByPolygon(View&, const QPolygonF& polygon) {
    return intersects(outline(), polygon);
}

int DbTorus::onGetGripPoints(IGripSet& grip) {
    grip.append(brush_, kTorusBrushProperty, L"Brush");
    // The node order must match the indices in moveRadiusGrip, inner 0 and outer 1; the brush grip
    // is not in the returned count. Angles 135 and 315 lie opposite each other, which keeps the
    // grips apart even when the radii are equal.
    grip.append(GripPoint::Node, torusPolar(rIn_, 135), tr("entity", L"内径点"),
                shape::gripColour(), shape::kGripSnap);
    grip.append(GripPoint::Node, torusPolar(r_, 315), tr("entity", L"外径点"), shape::gripColour(),
                shape::kGripSnap);
    return 2;
}

bool DbTorus::onSetGripPoints(const IGripSet&, int index, QPointF& point, GripDragMode) {
    if (!moveRadiusGrip(index, point, r_, rIn_)) return false;
    // The radii were written directly, not through the property writers, so the outline must be
    // marked here.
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

const PropertyTable<DbTorusArc>& DbTorusArc::properties() {
    using Self = DbTorusArc;
    using Table = PropertyTable<Self>;
    static const Table table(
        {
            Table::member<&Self::r_>("r", R"(type="real"; access=79)")
                .writtenBy(&storeOuterRadius<&Self::r_, &Self::rIn_, &Self::geometryChanged, Self>),
            Table::member<&Self::rIn_>("r_in", R"(type="real"; access=79)")
                .writtenBy(&storeInnerRadius<&Self::r_, &Self::rIn_, &Self::geometryChanged, Self>),
            Table::member<&Self::sang_>("sang", R"(type="real"; access=79)")
                .writtenBy(&storeArcAngle<&Self::sang_, &Self::geometryChanged, Self>),
            Table::member<&Self::span_>("span", R"(type="real"; access=79)")
                .writtenBy(&storeArcAngle<&Self::span_, &Self::geometryChanged, Self>),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79; category=3)"),
            Table::brush<&Self::brush_>("brush", R"(type="brush"; access=79; category=3)"),
        },
        "r,r_in,sang,span,pen,brush");
    return table;
}

const char* DbTorusArc::definitionText() {
    return properties().definitionText();
}

DbTorusArc& DbTorusArc::operator=(const DbTorusArc& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    outline_ = other.outline_;
    setStatus(kOutlineStale, other.status(kOutlineStale));
    return *this;
}

const QPainterPath& DbTorusArc::outline() const {
    if (status(kOutlineStale)) {
        outline_ = QPainterPath();
        // Runs along the outer arc, crosses to the inner radius and returns with the negative
        // span, so the edge does not cross itself. With the defaults it goes from (10, 0) over the
        // top to (-10, 0), on to (-5, 0), back to (5, 0) and closes. An inner radius of 0 gives a
        // pie slice.
        outline_.moveTo(torusPolar(r_, sang_));
        outline_.arcTo(QRectF(-r_, -r_, 2 * r_, 2 * r_), sang_, span_);
        outline_.lineTo(torusPolar(rIn_, sang_ + span_));
        outline_.arcTo(QRectF(-rIn_, -rIn_, 2 * rIn_, 2 * rIn_), sang_ + span_, -span_);
        outline_.closeSubpath();
        setStatus(kOutlineStale, false);
    }
    return outline_;
}

bool DbTorusArc::withinSweep(double angle) const {
    // Measuring from the start lets a sweep cross 0 degrees: with start 350 and span 20, angle 5
    // has offset 15 and is inside, while 340 has offset 350 and is outside.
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
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbTorusArc::onGet(const std::string& name, Variable& value,
                         PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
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
    // Taken from the path because a sector may fill only part of the circle: radii 10 and 5 from 0
    // to 90 degrees give the rectangle (0, -10, 10, 10).
    rect = outline().boundingRect();
    return true;
}

bool DbTorusArc::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    const double d = std::hypot(point.x(), point.y());
    // QLineF::angle() uses the same direction and zero as sang_, so the result can go to
    // withinSweep() unconverted.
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

int DbTorusArc::onGetGripPoints(IGripSet& grip) {
    grip.append(brush_, kTorusBrushProperty, L"Brush");
    const double middle = sang_ + span_ / 2;
    const double between = (rIn_ + r_) / 2;
    const QColor& colour = shape::gripColour();
    // This order fixes the indices used by onSetGripPoints: inner 0, outer 1, start 2, end 3. With
    // the default values they sit at (0, -5), (0, -10), (7.5, 0) and (-7.5, 0).
    grip.append(GripPoint::Node, torusPolar(rIn_, middle), tr("entity", L"内径点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, torusPolar(r_, middle), tr("entity", L"外径点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, torusPolar(between, sang_), tr("entity", L"起始点"), colour,
                shape::kGripSnap);
    grip.append(GripPoint::Node, torusPolar(between, sang_ + span_), tr("entity", L"终止点"),
                colour, shape::kGripSnap);
    return 4;
}

bool DbTorusArc::onSetGripPoints(const IGripSet&, int index, QPointF& point, GripDragMode) {
    if (index == 2 || index == 3) {
        const double angle = shape::normalisedDegrees(QLineF(QPointF(0, 0), point).angle());
        if (index == 2) {
            // The end stays where it was.
            span_ = shape::normalisedDegrees(span_ + sang_ - angle);
            // Assigned after span_, which needs the old start: dragging the start from 0 to 90
            // with span 180 gives span 90, and the end remains at 180.
            sang_ = angle;
        } else {
            // Moving the end leaves the start alone and changes only the span.
            span_ = shape::normalisedDegrees(angle - sang_);
        }
    } else if (!moveRadiusGrip(index, point, r_, rIn_)) {
        return false;
    }
    geometryChanged();
    return true;
}

}  // namespace kx
