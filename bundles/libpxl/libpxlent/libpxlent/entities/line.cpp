/*
 * Implements a straight segment entity whose own state is a pen and two end points. Property calls
 * go to the base class first and then to one static table, where "angle" and "length" are worked
 * out from the ends when read and move the end point when written. Drawing, bounds, hit test,
 * polygon selection and the painter path all read the same two points. Edits through the point,
 * angle and length properties or through the grips end with regen().
 */
#include "libpxlent/entities/line.h"

#include <QLineF>
#include <QPainter>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const QColor kMidColour(0, 0, 0x21);

// An end point; the line is made again.
template <auto Member>
bool storeEnd(DbLine& owner, const Variable& value) {
    // The value is read into a local, so one that holds no point leaves the member untouched and
    // causes no regen().
    QPointF point;
    if (!value.get(point)) return false;
    owner.*Member = point;
    owner.regen();
    return true;
}

}  // namespace

DbLine::DbLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbLine::~DbLine() = default;

const PropertyTable<DbLine>& DbLine::properties() {
    using Table = PropertyTable<DbLine>;
    // Built on the first call and shared by all lines, so its functions keep no state and work on
    // the owner passed in.
    static const Table table(
        {
            Table::member<&DbLine::start_>("start", R"(type="point")")
                .writtenBy(&storeEnd<&DbLine::start_>),
            Table::member<&DbLine::end_>("end", R"(type="point"; access=3)")
                .writtenBy(&storeEnd<&DbLine::end_>),
            Table::member<&DbLine::pen_>("pen", R"(type="pen"; access=79)"),
            Table::computed(
                "angle", R"(type="real"; access=76)",
                [](const DbLine& owner, Variable& value, PropertyReadReason) {
                    // Degrees run counter-clockwise from the positive x axis, with y pointing
                    // down: start (0, 0) and end (0, -10) read as 90.
                    value.set(QLineF(owner.start_, owner.end_).angle());
                    return true;
                },
                [](DbLine& owner, const Variable& value) {
                    double angle = 0;
                    if (!value.get(angle)) return false;
                    // The length is kept and the end turns about the start: with ends (0, 0) and
                    // (10, 0), writing 90 puts the end at (0, -10), up to rounding.
                    owner.setPolar(QLineF(owner.start_, owner.end_).length(), angle);
                    return true;
                }),
            Table::computed(
                "length", R"(type="real"; access=76)",
                [](const DbLine& owner, Variable& value, PropertyReadReason) {
                    value.set(QLineF(owner.start_, owner.end_).length());
                    return true;
                },
                [](DbLine& owner, const Variable& value) {
                    double length = 0;
                    if (!value.get(length)) return false;
                    // The angle is taken from the present ends before setPolar() moves one. From
                    // (0, 0) to (3, 4), writing 10 puts the end at (6, 8).
                    owner.setPolar(length, QLineF(owner.start_, owner.end_).angle());
                    return true;
                }),
        },
        "angle,length,pen");
    return table;
}

const char* DbLine::definitionText() {
    return properties().definitionText();
}

DbLine& DbLine::operator=(const DbLine& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    // The line's own values are copied through the property table, so a new member needs an entry
    // there to be copied.
    properties().copy(*this, other);
    return *this;
}

void DbLine::setPolar(double length, double angle) {
    // fromPolar() starts at the origin, so its p2() is the offset to add to start_. At length 0
    // both ends meet and the direction is lost: the angle then reads 0.
    end_ = start_ + QLineF::fromPolar(length, angle).p2();
    regen();
}

bool DbLine::onGetPainterPath(QPainterPath& path) {
    // The caller's path is replaced, not extended.
    path = QPainterPath();
    path.moveTo(start_);
    path.lineTo(end_);
    return true;
}

// ---- properties

RESULT DbLine::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    // Only RES_UNDEFINE_PROPERTY passes the name on to the table. Any other result, errors
    // included, is final, so a name known to the base class wins.
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbLine::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbLine::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- geometry

bool DbLine::onTransfrom(const QTransform& transform) {
    // Mapping the two ends is enough, since angle and length are derived from them.
    start_ = transform.map(start_);
    end_ = transform.map(end_);
    return true;
}

void DbLine::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_);
    painter.drawLine(QLineF(start_, end_));
}

bool DbLine::onGetBoundRect(QRectF& rect) const {
    // The end may lie left of or above the start: from (10, 10) to (0, 0) the raw rectangle has
    // width and height -10, which normalized() turns positive.
    rect = QRectF(start_, end_).normalized();
    return true;
}

bool DbLine::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    // The distance is taken from the centre line, so half the pen width is added: with width 4 and
    // tolerance 3, points up to 5 away are hits.
    return distancePtoSegment(point, start_, end_) <= pen_->widthF() / 2 + tolerance;
}

bool DbLine::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QPolygonF segment;
    segment << start_ << end_;
    return intersects(segment, polygon);
}

// ---- grips

int DbLine::onGetGripPoints(IGripSet& grip) {
    if (!shape::gripFeature(grip.view())) return 0;
    // The order of the three grips matches the index cases in onSetGripPoints(); change both
    // together.
    grip.append(GripPoint::Node, start_, tr("entity", L"起始点"), shape::gripColour(),
                shape::kGripSnap);
    grip.append(GripPoint::Node, end_, tr("entity", L"终止点"), shape::gripColour(),
                shape::kGripSnap);
    grip.append(GripPoint::BasePoint, (start_ + end_) / 2, tr("entity", L"中点"), kMidColour,
                shape::kGripSnap);
    return 3;
}

bool DbLine::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
    switch (index) {
        case 0:
            start_ = point;
            break;
        case 1:
            end_ = point;
            break;
        case 2: {
            // Taken before either end moves. With ends (0, 0) and (10, 0), dragging the middle to
            // (7, 3) gives the offset (2, 3); both ends shift by it, so length and angle stay.
            const QPointF offset = point - (start_ + end_) / 2;
            start_ += offset;
            end_ += offset;
            break;
        }
        default:
            return false;
    }
    regen();
    return true;
}

}  // namespace kx
