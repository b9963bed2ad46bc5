#include "libpxlent/entities/line.h"

#include <QLineF>
#include <QPainter>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kStartProperty = "start";
const char* const kEndProperty = "end";
const char* const kAngleProperty = "angle";
const char* const kLengthProperty = "length";

const QColor kMidColour(0, 0, 0x21);

}  // namespace

DbLine::DbLine(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {}

DbLine::~DbLine() = default;

const char* DbLine::definitionText() {
    return R"d({ interface{ properties{ start{ type="point" } end{ type="point"; access=3 } pen{ type="pen"; access=79 } angle{ type="real"; access=76 } length{ type="real"; access=76 } order="angle,length,pen" } } })d";
}

DbLine& DbLine::operator=(const DbLine& other) {
    if (this == &other) return *this;
    shape::copyEntityPart(*this, other);
    pen_ = other.pen_;
    start_ = other.start_;
    end_ = other.end_;
    return *this;
}

bool DbLine::onGetPainterPath(QPainterPath& path) {
    path = QPainterPath();
    path.moveTo(start_);
    path.lineTo(end_);
    return true;
}

// ---- properties

RESULT DbLine::onSet(const std::string& name, const Variable& value, PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kStartProperty || name == kEndProperty) {
        QPointF point;
        if (!value.get(point)) return RES_ERROR;
        (name == kStartProperty ? start_ : end_) = point;
        regen();
        return RES_SUCCESS;
    }
    if (name == kLengthProperty || name == kAngleProperty) {
        double number = 0;
        if (!value.get(number)) return RES_ERROR;
        const QLineF line(start_, end_);
        const double length = name == kLengthProperty ? number : line.length();
        const double angle = name == kAngleProperty ? number : line.angle();
        end_ = start_ + QLineF::fromPolar(length, angle).p2();
        regen();
        return RES_SUCCESS;
    }
    return shape::setPenBrush(this, name, value, pen_, nullptr);
}

RESULT DbLine::onGet(const std::string& name, Variable& value, PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kStartProperty) {
        value.set(start_);
        return RES_SUCCESS;
    }
    if (name == kEndProperty) {
        value.set(end_);
        return RES_SUCCESS;
    }
    if (name == kLengthProperty) {
        value.set(QLineF(start_, end_).length());
        return RES_SUCCESS;
    }
    if (name == kAngleProperty) {
        value.set(QLineF(start_, end_).angle());
        return RES_SUCCESS;
    }
    return shape::getPenBrush(name, value, pen_, nullptr);
}

RESULT DbLine::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- geometry

bool DbLine::onTransfrom(const QTransform& transform) {
    start_ = transform.map(start_);
    end_ = transform.map(end_);
    return true;
}

void DbLine::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_);
    painter.drawLine(QLineF(start_, end_));
}

bool DbLine::onGetBoundRect(QRectF& rect) const {
    rect = QRectF(start_, end_).normalized();
    return true;
}

bool DbLine::onHintTest(View&, const QPointF& point, double tolerance, bool) {
    return distancePtoSegment(point, start_, end_) <= pen_->widthF() / 2 + tolerance;
}

bool DbLine::onSelectByPolygon(View&, const QPolygonF& polygon) {
    QPolygonF segment;
    segment << start_ << end_;
    return intersects(segment, polygon);
}

// ---- grips

int DbLine::onGetGripPoints(EntityGrip& grip) {
    if (!shape::gripFeature(grip.view())) return 0;
    grip.append(GripPoint::Node, start_, tr("entity", L"起始点"), shape::gripColour(),
                shape::kGripSnap);
    grip.append(GripPoint::Node, end_, tr("entity", L"终止点"), shape::gripColour(),
                shape::kGripSnap);
    grip.append(GripPoint::BasePoint, (start_ + end_) / 2, tr("entity", L"中点"), kMidColour,
                shape::kGripSnap);
    return 3;
}

bool DbLine::onSetGripPoints(const EntityGrip& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
    switch (index) {
        case 0:
            start_ = point;
            break;
        case 1:
            end_ = point;
            break;
        case 2: {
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
