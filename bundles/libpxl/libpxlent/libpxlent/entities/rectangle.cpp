#include "libpxlent/entities/rectangle.h"

#include <QPainter>
#include <QPainterPath>

#include "kx/base/geometry.h"
#include "kx/base/language.h"
#include "kx/value/variable.h"
#include "kx/view/uiview.h"
#include "libpxlent/entities/propertytable.h"
#include "libpxlent/entities/shapesupport.h"

namespace kx {

namespace {

const char* const kRectangleBrushProperty = "brush";

// A corner radius; a drawing file leaves out a square corner.
template <auto Member>
bool readCornerRadius(const DbRectangle& owner, Variable& value, PropertyReadReason reason) {
    if (reason != PRR_SAVE || owner.*Member != 0) value.set(owner.*Member);
    return true;
}

}  // namespace

DbRectangle::DbRectangle(ClassDefine* classDefine, IObjectContainer* container)
    : DbECSEntity(classDefine, container), brush_(QBrush(), this) {
    setShowBaseGripPoint(true);
}

DbRectangle::~DbRectangle() = default;

const PropertyTable<DbRectangle>& DbRectangle::properties() {
    using Self = DbRectangle;
    using Table = PropertyTable<Self>;
    const char* const size = R"(type="real"; access=79; category=2)";
    static const Table table(
        {
            Table::member<&Self::width_>("width", size)
                .writtenBy(&shape::storePositive<&Self::width_, Self>),
            Table::member<&Self::height_>("height", size)
                .writtenBy(&shape::storePositive<&Self::height_, Self>),
            Table::member<&Self::ltR_>("lt_r", size)
                .readBy(&readCornerRadius<&Self::ltR_>)
                .writtenBy(&shape::storeNonNegative<&Self::ltR_, Self>),
            Table::member<&Self::rtR_>("rt_r", size)
                .readBy(&readCornerRadius<&Self::rtR_>)
                .writtenBy(&shape::storeNonNegative<&Self::rtR_, Self>),
            Table::member<&Self::lbR_>("lb_r", size)
                .readBy(&readCornerRadius<&Self::lbR_>)
                .writtenBy(&shape::storeNonNegative<&Self::lbR_, Self>),
            Table::member<&Self::rbR_>("rb_r", size)
                .readBy(&readCornerRadius<&Self::rbR_>)
                .writtenBy(&shape::storeNonNegative<&Self::rbR_, Self>),
            Table::member<&Self::pen_>("pen", R"(type="pen"; access=79; category=3)"),
            Table::brush<&Self::brush_>("brush", R"(type="brush"; access=79; category=3)"),
        },
        "width,height,lt_r,rt_r,lb_r,rb_r,pen,brush");
    return table;
}

const char* DbRectangle::definitionText() {
    return properties().definitionText();
}

DbRectangle& DbRectangle::operator=(const DbRectangle& other) {
    if (this == &other) return *this;
    shape::copyEcsPart(*this, other);
    properties().copy(*this, other);
    return *this;
}

double DbRectangle::effectiveRadius(double r, double width, double height) {
    if (r <= 0 || r > 1.5 * width || r > 1.5 * height) return 0;
    if (r <= width / 2 && r <= height / 2) return r;
    return r / 2;
}

QPainterPath DbRectangle::outline() const {
    const double w = width_;
    const double h = height_;
    const double lt = effectiveRadius(ltR_, w, h);
    const double rt = effectiveRadius(rtR_, w, h);
    const double lb = effectiveRadius(lbR_, w, h);
    const double rb = effectiveRadius(rbR_, w, h);
    QPainterPath path;
    path.moveTo(w, h - rb);
    if (rt > 0) {
        path.lineTo(w, rt);
        path.arcTo(QRectF(w - 2 * rt, 0, 2 * rt, 2 * rt), 0, 90);
    } else {
        path.lineTo(w, 0);
    }
    if (lt > 0) {
        path.lineTo(lt, 0);
        path.arcTo(QRectF(0, 0, 2 * lt, 2 * lt), 90, 90);
    } else {
        path.lineTo(0, 0);
    }
    if (lb > 0) {
        path.lineTo(0, h - lb);
        path.arcTo(QRectF(0, h - 2 * lb, 2 * lb, 2 * lb), 180, 90);
    } else {
        path.lineTo(0, h);
    }
    if (rb > 0) {
        path.lineTo(w - rb, h);
        path.arcTo(QRectF(w - 2 * rb, h - 2 * rb, 2 * rb, 2 * rb), 270, 90);
    } else {
        path.lineTo(w, h);
    }
    path.closeSubpath();
    return path;
}

bool DbRectangle::size(double& width, double& height) {
    width = width_;
    height = height_;
    return true;
}

bool DbRectangle::resize(double width, double height) {
    if (!(width > 0) || !(height > 0)) return false;
    width_ = width;
    height_ = height;
    regen();
    return true;
}

void DbRectangle::onClipChildren(View&, QPainter& painter) {
    QPainterPath path;
    path.addPolygon(matrix().map(QPolygonF(localRect())));
    painter.setClipping(true);
    painter.setClipPath(path, Qt::IntersectClip);
}

bool DbRectangle::onGetPainterPath(QPainterPath& path) {
    path = QPainterPath();
    path.addPolygon(matrix().map(QPolygonF(localRect())));
    path.closeSubpath();
    return true;
}

bool DbRectangle::anchorSlotAt(int slot, QPointF& point, bool& horizontal, QRectF* rect) const {
    QPointF local;
    switch (slot) {
        case 0:
            local = QPointF(width_ / 2, 0);
            break;
        case 1:
            local = QPointF(0, height_ / 2);
            break;
        case 2:
            local = QPointF(width_ / 2, height_);
            break;
        case 3:
            local = QPointF(width_, height_ / 2);
            break;
        default:
            return false;
    }
    point = matrix().map(local);
    horizontal = slot == 1 || slot == 3;
    if (rect) *rect = matrix().map(QPolygonF(localRect())).boundingRect();
    return true;
}

bool DbRectangle::onBasePointChanged(double, double) {
    return true;
}

// ---- properties

RESULT DbRectangle::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    const RESULT result = DbECSEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().set(*this, name, value);
}

RESULT DbRectangle::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbECSEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    return properties().get(*this, name, value, reason);
}

RESULT DbRectangle::onCommand(const std::string& name, const std::vector<Variable*>& args) {
    return DbEntity::onCommand(name, args);
}

// ---- geometry

void DbRectangle::onDraw(View&, QPainter& painter) {
    painter.setPen(pen_);
    painter.setBrush(brush_);
    painter.drawPath(outline());
}

bool DbRectangle::onGetBoundRect(QRectF& rect) const {
    rect = localRect();
    return true;
}

bool DbRectangle::onHintTest(View&, const QPointF& point, double tolerance, bool fill) {
    const double t = pen_->widthF() / 2 + tolerance;
    if (fill || filled()) {
        return point.x() >= -t && point.x() <= width_ + t && point.y() >= -t &&
               point.y() <= height_ + t;
    }
    const QPointF corners[4] = {QPointF(0, 0), QPointF(width_, 0), QPointF(width_, height_),
                                QPointF(0, height_)};
    for (int i = 0; i < 4; ++i) {
        if (distancePtoSegment(point, corners[i], corners[(i + 1) % 4]) <= t) return true;
    }
    return false;
}

bool DbRectangle::onSelectByPolygon(View&, const QPolygonF& polygon) {
    if (!filled()) return intersects(localRect(), polygon);
    QPainterPath area;
    area.addPolygon(polygon);
    return area.intersects(localRect());
}

// ---- grips

int DbRectangle::onGetGripPoints(IGripSet& grip) {
    grip.append(brush_, kRectangleBrushProperty, L"Brush");
    if (!shape::gripFeature(grip.view())) return 0;
    grip.append(GripPoint::ControlPoint, QPointF(width_, height_ * 0.25), tr("entity", L"宽度调节"),
                shape::gripColour(), shape::kGripSnap);
    grip.append(GripPoint::ControlPoint, QPointF(width_ * 0.25, height_), tr("entity", L"高度调节"),
                shape::gripColour(), shape::kGripSnap);
    return 2;
}

bool DbRectangle::onSetGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode) {
    if (!shape::gripFeature(grip.view())) return false;
    double& value = index == 0 ? width_ : height_;
    const double target = index == 0 ? point.x() : point.y();
    if (value == target) return false;
    value = target;
    regen();
    return true;
}

}  // namespace kx
