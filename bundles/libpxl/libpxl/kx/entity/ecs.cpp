/*
 * Gives an entity its own frame of base point, angle and two scales, and translates between that
 * frame and the container. ECS holds the values and rebuilds its matrix on demand after a change.
 * DbECSEntity puts the matrix on the painter before it draws, and sends points and polygons
 * through the inverse before the hit and selection tests, so derived classes work in their own
 * coordinates. Changes made through the entity's setters, properties or moves also ask for
 * regeneration or drop the cached bounds.
 */
#include "kx/entity/ecs.h"

#include <QLineF>
#include <QPainter>
#include <QtMath>
#include <cmath>

#include "kx/base/language.h"
#include "kx/entity/entitydecorator.h"
#include "kx/object/classdefine.h"
#include "kx/object/viewcontext.h"
#include "kx/value/variable.h"

namespace kx {

namespace {

const char* const kEcsBaseProperty = "base";
const char* const kAngleProperty = "angle";
const char* const kScaleXProperty = "scale_x";
const char* const kScaleYProperty = "scale_y";

constexpr GripPoint::Type kBaseGripType = GripPoint::BasePoint;
constexpr unsigned short kBaseGripSnap = 33;

// The angle brought into [0, 360).
double normalisedAngle(double angle) {
    double r = std::fmod(angle, 360.0);
    if (r < 0) r += 360.0;
    // A tiny negative remainder plus 360 can round to exactly 360, which has to become 0.
    if (r >= 360.0) r -= 360.0;
    // Turns a negative zero, as fmod gives for -360, into a plain 0.
    return r == 0 ? 0.0 : r;
}

// An "angle" property value: above 360 it comes down into (0, 360], below 0 up into [0, 360).
double propertyAngle(double angle) {
    if (angle > 360.0) {
        const double r = std::fmod(angle, 360.0);
        return r == 0 ? 360.0 : r;
    }
    if (angle < 0) {
        double r = std::fmod(angle, 360.0);
        if (r < 0) r += 360.0;
        return r == 0 ? 0.0 : r;
    }
    return angle;
}

}  // namespace

void registerEcsClass() {
    // No factory is given (nullptr); the class hands these four properties down to classes such as
    // "insert" that name it as their base.
    static ClassDefine definition("ecs", "entity", L"ecs", false, L":sys/icons/wcs.png", nullptr,
                                  L"实体基类", ClassDefine::builtInCopyright(),
                                  R"d(ecs{ interface{
            properties{
                base{ type="point"; access=79; category=2 }
                angle{ type="real"; access=79; category=2 }
                scale_x{ type="real"; access=79; category=2 }
                scale_y{ type="real"; access=79; category=2 }
                order="base,angle,scale_x,scale_y"
            }
        } })d",
                                  true);
}

// ---- frame

void ECS::setBase(const QPointF& base) {
    base_ = base;
    changed_ = true;
}

void ECS::setAngle(double angle) {
    angle_ = angle;
    changed_ = true;
}

bool ECS::setScaleX(double scale) {
    // Zero is refused because inverse() divides by the scale and the matrix could not be inverted.
    // Negative scales pass and mirror the entity.
    if (scale == 0) return false;
    scaleX_ = scale;
    changed_ = true;
    return true;
}

bool ECS::setScaleY(double scale) {
    if (scale == 0) return false;
    scaleY_ = scale;
    changed_ = true;
    return true;
}

const QMatrix& ECS::matrix() const {
    updateMatrix();
    return matrix_;
}

// Each step is applied in front of the earlier ones, so a point is scaled first, then turned, then
// moved. The angle is negated because y points down, which makes positive angles run
// counterclockwise on the screen. With base (10, 20), angle 90 and scales 2 and 1, point (1, 0)
// goes to (2, 0), then (0, -2), then (10, 18).
void ECS::updateMatrix() const {
    if (!changed_) return;
    matrix_.reset();
    matrix_.translate(base_.x(), base_.y());
    matrix_.rotate(-angle_);
    matrix_.scale(scaleX_, scaleY_);
    changed_ = false;
}

// Undoes the steps of updateMatrix in the opposite order: (10, 18) from the example there goes to
// (0, -2), (2, 0) and back to (1, 0). It is built from the values on each call, so it does not
// depend on the cached matrix.
QMatrix ECS::inverse() const {
    QMatrix m;
    m.scale(1 / scaleX_, 1 / scaleY_);
    m.rotate(angle_);
    m.translate(-base_.x(), -base_.y());
    return m;
}

// ---- frame entity

DbECSEntity::DbECSEntity(ClassDefine* classDefine, IObjectContainer* container)
    : DbEntity(classDefine, container) {
    setStatus(StatusShowBaseGrip, true);
}

void DbECSEntity::setBase(const QPointF& base) {
    ecs_.setBase(base);
    regen();
}

void DbECSEntity::setAngle(double angle) {
    ecs_.setAngle(angle);
    regen();
}

void DbECSEntity::setScaleX(double scale) {
    // A scale of 0 is ignored without notice and leaves the entity as it was.
    if (ecs_.setScaleX(scale)) regen();
}

void DbECSEntity::setScaleY(double scale) {
    if (ecs_.setScaleY(scale)) regen();
}

// Leaves the painter saved, so the caller must restore it after drawing. The frame is combined
// with the painter's current transform, which lets frames nest.
void DbECSEntity::pushECS(View&, QPainter& painter) {
    painter.save();
    painter.setTransform(QTransform(matrix()), true);
}

bool DbECSEntity::size(double&, double&) {
    return false;
}

bool DbECSEntity::resize(double, double) {
    return false;
}

bool DbECSEntity::supportMoveBasePoint() const {
    return false;
}

bool DbECSEntity::onBasePointChanged(double, double) {
    return true;
}

void DbECSEntity::draw(View& view, QPainter& painter) {
    // A refusal ends the drawing before the painter is touched, so there is nothing to restore.
    if (!notePainted(view, painter, false)) return;
    pushECS(view, painter);
    // Opacity is a char that may be signed, hence the comparison with 255 cast to char and the
    // step through uint8_t to get 0 to 255. It multiplies what the painter has: 128 inside a
    // parent at 0.5 gives about 0.25.
    if (opacity() != static_cast<char>(255)) {
        painter.setOpacity(painter.opacity() * static_cast<uint8_t>(opacity()) / 255.0);
    }
    onDraw(view, painter);
    painter.restore();
    notePaintDone(view);
}

void DbECSEntity::drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) {
    // The answer is not used here: in design mode the entity is drawn whatever notePainted says.
    notePainted(view, painter, true);
    pushECS(view, painter);
    if (opacity() != static_cast<char>(255)) {
        painter.setOpacity(painter.opacity() * static_cast<uint8_t>(opacity()) / 255.0);
    }
    onDrawDesign(view, painter);
    // Comes before the restore, so the decoration is drawn in the entity's own frame and with its
    // opacity.
    if (editor) editor->drawEntityDecoration(painter, this);
    painter.restore();
}

bool DbECSEntity::hintTest(View& view, const QPointF& point, double tolerance,
                           std::vector<EntityMouseEvent>& events, int level, bool fill,
                           int eventKinds) {
    return DbEntity::hintTest(view, ecs_.inverse().map(point), tolerance, events, level, fill,
                              eventKinds);
}

bool DbECSEntity::hintTest(View& view, const QPointF& point, double tolerance,
                           IEntityFilter* filter, bool fill, int statusMask) {
    // The filter gets the container's point; the mapped one is for pickAt alone.
    if (filter && !filter->check(this, point, tolerance)) return false;
    return pickAt(view, ecs_.inverse().map(point), tolerance, filter, fill, statusMask);
}

bool DbECSEntity::select(View& view, const QPolygonF& polygon, bool crossing) {
    return selectInOwn(view, ecs_.inverse().map(polygon), crossing);
}

bool DbECSEntity::toParent(const QPointF& in, QPointF& out) const {
    out = matrix().map(in);
    return true;
}

void DbECSEntity::translate(double dx, double dy) {
    ecs_.setBase(ecs_.base() + QPointF(dx, dy));
    regen();
}

void DbECSEntity::rotate(const QPointF& centre, double angle) {
    if (angle == 0) return;
    // With the base on the centre there is no direction to turn, and the angle alone changes.
    if (!(ecs_.base() == centre)) {
        const QLineF line(centre, ecs_.base());
        const double length = line.length();
        // QLineF measures angles counterclockwise with y pointing down, hence the minus before the
        // sine. Base (10, 0) turned by 90 about (0, 0) goes to (0, -10), the same sense in which
        // updateMatrix turns the content.
        const double a = qDegreesToRadians(line.angle() + angle);
        ecs_.setBase(centre + QPointF(length * std::cos(a), -length * std::sin(a)));
    }
    ecs_.setAngle(normalisedAngle(ecs_.angle() + angle));
    regen();
}

// Does nothing here: the frame's own scales are set through setScaleX and setScaleY.
void DbECSEntity::scale(const QPointF&, double, double) {}

bool DbECSEntity::onTransfrom(const QTransform& transform) {
    // The transform moves the base point alone; angle and scales keep their values even when it
    // turns or stretches.
    ecs_.setBase(transform.map(ecs_.base()));
    setStatus(StatusBoundsValid, false);
    return true;
}

// Used by both getGripPoints and setGripPoints, which must agree on whether index 0 is the base
// grip.
bool DbECSEntity::baseGripShown(const View& view) const {
    return status(StatusShowBaseGrip) && ViewContext::read(view).editorShowsGrips();
}

int DbECSEntity::getGripPoints(IGripSet& grip) {
    if (!baseGripShown(grip.view())) {
        grip.setECS(ecs_);
        return onGetGripPoints(grip);
    }
    if (supportMoveBasePoint()) {
        grip.append(kBaseGripType, ecs_.base(), tr("entity", L"基准点, 指定实体参考位置"),
                    QColor(200, 50, 50, 255), kBaseGripSnap);
    } else {
        grip.append(kBaseGripType, ecs_.base(), tr("entity", L"基准点"), QColor(80, 80, 80, 255),
                    kBaseGripSnap);
    }
    // The frame is set after the base grip was appended, because that grip is given in the
    // container's coordinates and the following ones in the entity's own.
    grip.setECS(ecs_);
    // With the base grip shown the result is 1 or 2 and tells whether own grips exist, not how
    // many.
    return 1 + (onGetGripPoints(grip) != 0 ? 1 : 0);
}

bool DbECSEntity::setGripPoints(const IGripSet& grip, int index, QPointF& point,
                                GripDragMode mode) {
    if (baseGripShown(grip.view())) {
        if (index == 0) {
            if (!supportMoveBasePoint()) return false;
            // Index -1 tells onSetGripPoints that the base point is dragged.
            index = -1;
        } else {
            // Own grips are numbered without the base grip: index 3 of the set is own grip 2.
            --index;
        }
    }
    // A dragged base point is mapped as well, so it arrives as an offset seen in the frame before
    // the move.
    QPointF own = matrix().inverted().map(point);
    return onSetGripPoints(grip, index, own, mode);
}

bool DbECSEntity::getBoundRect(QPolygonF& polygon) const {
    QRectF rect;
    // On failure the caller's polygon is left untouched.
    if (!onGetBoundRect(rect)) return false;
    const QMatrix& m = matrix();
    polygon.clear();
    polygon << m.map(rect.topLeft()) << m.map(rect.topRight()) << m.map(rect.bottomRight())
            << m.map(rect.bottomLeft());
    return true;
}

RESULT DbECSEntity::onSet(const std::string& name, const Variable& value,
                          PropertyWriteReason reason) {
    const RESULT result = DbEntity::onSet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    if (name == kEcsBaseProperty) {
        QPointF base;
        // An unusable value gets the same answer as an unknown name, which lets a derived class go
        // on looking.
        if (!value.get(base)) return RES_UNDEFINE_PROPERTY;
        regen();
        ecs_.setBase(base);
        return RES_SUCCESS;
    }
    if (name == kAngleProperty) {
        double angle = 0;
        // A value that is not a finite number cannot be brought into range.
        if (!value.get(angle) || !std::isfinite(angle)) return RES_UNDEFINE_PROPERTY;
        regen();
        ecs_.setAngle(propertyAngle(angle));
        return RES_SUCCESS;
    }
    if (name == kScaleXProperty || name == kScaleYProperty) {
        double scale = 0;
        if (!value.get(scale) || scale == 0) return RES_UNDEFINE_PROPERTY;
        if (name == kScaleXProperty) {
            ecs_.setScaleX(scale);
        } else {
            ecs_.setScaleY(scale);
        }
        regen();
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

RESULT DbECSEntity::onGet(const std::string& name, Variable& value,
                          PropertyReadReason reason) const {
    const RESULT result = DbEntity::onGet(name, value, reason);
    if (result != RES_UNDEFINE_PROPERTY) return result;
    // When saving, a value at its default (origin, 0 or 1) is left unset while the answer is still
    // success, so the property counts as known.
    const bool save = reason == PRR_SAVE;
    if (name == kEcsBaseProperty) {
        if (!save || ecs_.base() != QPointF()) value.set(ecs_.base());
        return RES_SUCCESS;
    }
    if (name == kAngleProperty) {
        if (!save || ecs_.angle() != 0) value.set(ecs_.angle());
        return RES_SUCCESS;
    }
    if (name == kScaleXProperty) {
        if (!save || ecs_.scaleX() != 1) value.set(ecs_.scaleX());
        return RES_SUCCESS;
    }
    if (name == kScaleYProperty) {
        if (!save || ecs_.scaleY() != 1) value.set(ecs_.scaleY());
        return RES_SUCCESS;
    }
    return RES_UNDEFINE_PROPERTY;
}

}  // namespace kx
