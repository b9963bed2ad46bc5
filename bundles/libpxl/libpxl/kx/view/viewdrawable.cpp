/*
 * Draws the temporary shapes that follow the cursor while a point is awaited. Each preview takes a
 * base point through setStart, updates itself in onPointMoved and paints in draw, which returns
 * false when it has nothing to show. The line, rectangle and curve previews only keep points, but
 * the entity and grip previews work on the real entities and must return them to a proper state.
 * For that reason the entity preview applies or undoes its change in its destructor, and the grip
 * preview closes an open drag there.
 */
#include "kx/view/viewdrawable.h"

#include <QPainter>
#include <cmath>
#include <exception>

#include "kx/base/spline.h"
#include "kx/entity/entity.h"
#include "kx/init.h"
#include "kx/view/uiview.h"

namespace kx {

namespace {

const QColor kBoxPen(30, 30, 200, 255);
const QColor kBoxBrush(30, 30, 200, 60);
const QColor kMarkerPen(50, 50, 255, 255);
const QColor kMarkerBrush(30, 200, 30, 255);

// A marker size in screen pixels as a world length.
double onScreen(const View& view, double pixels) {
    const double scale = view.scale();
    // Dividing by the scale keeps markers the same size on screen: at scale 2, 6 pixels become 3
    // world units. A scale of zero or less can't be divided by, so the pixel count is used as it
    // is.
    return scale > 0 ? pixels / scale : pixels;
}

QRectF between(const QPointF& a, const QPointF& b) {
    // Accepts the corners in either order: (10,2) and (4,8) give origin (4,2) with width 6 and
    // height 6.
    return QRectF(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(b.x() - a.x()),
                  std::abs(b.y() - a.y()));
}

void drawBox(QPainter& painter, const QRectF& rect) {
    painter.save();
    QPen pen(kBoxPen, 0);
    // A cosmetic pen keeps the outline equally thin at every zoom.
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(QBrush(kBoxBrush, Qt::SolidPattern));
    painter.drawRect(rect);
    painter.restore();
}

// The square marker of a point under the cursor.
void drawCursorMarker(View& view, QPainter& painter, const QPointF& point) {
    painter.save();
    painter.setPen(QPen(kMarkerPen));
    painter.setBrush(QBrush(kMarkerBrush, Qt::SolidPattern));
    view.drawPoint(painter, point, PS_SQUARE, onScreen(view, adjustByDpi(3)));
    painter.restore();
}

}  // namespace

// ---- line

void ViewDrawable_Line::reset() {
    active_ = false;
    // Box mode ends with the wait, so the next one starts as a line unless it is set again.
    boxMode_ = false;
}

void ViewDrawable_Line::setStart(const QPointF& point) {
    active_ = true;
    start_ = point;
    // Both ends start at the base point, so a paint before the first cursor move shows no stray
    // line to an old position.
    end_ = point;
}

bool ViewDrawable_Line::onPointMoved(const QPointF& point) {
    if (!active_) return false;
    end_ = point;
    return true;
}

bool ViewDrawable_Line::draw(View& view, QPainter& painter) {
    if (!active_) return false;
    if (boxMode_) {
        drawBox(painter, between(start_, end_));
        return true;
    }
    // Drawn with whatever pen the caller has set; only the cross at the start uses its own.
    painter.drawLine(start_, end_);
    painter.save();
    painter.setPen(QPen(QColor(30, 30, 30, 255), 0));
    view.drawPoint(painter, start_, PS_XCROSS, onScreen(view, 6));
    painter.restore();
    return true;
}

// ---- rectangle

void ViewDrawable_Rect::reset() {
    active_ = false;
}

void ViewDrawable_Rect::setStart(const QPointF& point) {
    active_ = true;
    first_ = point;
    second_ = point;
}

bool ViewDrawable_Rect::onPointMoved(const QPointF& point) {
    if (!active_) return false;
    second_ = point;
    return true;
}

QRectF ViewDrawable_Rect::rect() const {
    return between(first_, second_);
}

bool ViewDrawable_Rect::draw(View&, QPainter& painter) {
    if (!active_) return false;
    drawBox(painter, rect());
    return true;
}

// ---- curve

ViewDrawable_Curve::ViewDrawable_Curve(const QPen& pen, bool twoPoint)
    : pen_(pen), twoPoint_(twoPoint) {}

void ViewDrawable_Curve::setStart(const QPointF& point) {
    start_ = point;
    // Only the first base point becomes a picked point. Later picks come in through add, so they
    // aren't stored twice.
    if (points_.empty()) points_.push_back(point);
}

void ViewDrawable_Curve::add(const QPointF& point) {
    points_.push_back(point);
}

bool ViewDrawable_Curve::onPointMoved(const QPointF& point) {
    current_ = point;
    // The cursor joins a copy, so moving it never adds to the picked points.
    std::vector<QPointF> points = points_;
    points.push_back(point);
    path_ = buildPath(points, twoPoint_);
    return true;
}

QPainterPath ViewDrawable_Curve::path() const {
    return buildPath(points_, twoPoint_);
}

QPainterPath ViewDrawable_Curve::buildPath(const std::vector<QPointF>& points, bool twoPoint) {
    QPainterPath path;
    // The two-point form needs exactly two points and the smooth form at least two; anything else
    // gives an empty path.
    if (points.size() != 2 && (twoPoint || points.size() < 2)) return path;
    const QPointF& p0 = points.front();
    path.moveTo(p0);
    if (points.size() == 2) {
        const QPointF& p1 = points.back();
        if (twoPoint) {
            // Both control points share the middle x, so the curve leaves and arrives
            // horizontally. From (0,0) to (100,40) they are (50,0) and (50,40).
            const double m = (p0.x() + p1.x()) / 2;
            path.cubicTo(QPointF(m, p0.y()), QPointF(m, p1.y()), p1);
        } else {
            // Two points define no bend: with both control points at the midpoint the cubic runs
            // straight, yet the path still consists of curve elements.
            const QPointF mid = (p0 + p1) / 2;
            path.cubicTo(mid, mid, p1);
        }
        return path;
    }
    std::vector<QPointF> first;
    std::vector<QPointF> second;
    if (!calculateControlPoints(points, first, second)) return QPainterPath();
    // Segment i runs from point i to point i + 1 with its own pair of control points; the extra
    // bounds stop the loop at the shorter list.
    for (size_t i = 0; i + 1 < points.size() && i < first.size() && i < second.size(); ++i)
        path.cubicTo(first[i], second[i], points[i + 1]);
    return path;
}

bool ViewDrawable_Curve::draw(View& view, QPainter& painter) {
    if (path_.elementCount() < 2) return false;
    painter.save();
    painter.setPen(pen_);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path_);
    painter.setPen(QPen(QColor(255, 0, 0)));
    const double vertex = onScreen(view, adjustByDpi(2));
    for (int i = 0; i < path_.elementCount(); ++i) {
        const QPainterPath::Element element = path_.elementAt(i);
        if (element.isMoveTo() || element.isLineTo()) {
            view.drawPoint(painter, element, PS_SQUARE, vertex);
        } else if (element.isCurveTo() && i + 2 < path_.elementCount()) {
            view.drawPoint(painter, path_.elementAt(i + 2), PS_SQUARE, vertex);
            i += 2;
        }
    }
    painter.restore();
    drawCursorMarker(view, painter, current_);
    return true;
}

// ---- entities

ViewDrawable_Entity::ViewDrawable_Entity(Mode mode)
    : mode_(mode), uncaught_(std::uncaught_exceptions()) {}

// Compares the number of exceptions in flight with the number at construction. A plain test for
// any exception would wrongly discard a preview created and finished inside cleanup code that runs
// during unwinding. After cancel the list is empty, so nothing is applied.
ViewDrawable_Entity::~ViewDrawable_Entity() {
    // Left by an exception, the preview never completed: nothing is applied.
    if (mode_ == Scale || std::uncaught_exceptions() > uncaught_) {
        putBack();
        return;
    }
    for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) {
        DbEntity* entity = it->entity();
        if (!entity) continue;
        if (mode_ == Move) {
            // Append already shifted the entity by minus the base, so adding the cursor gives the
            // net move. With base (10,10) and cursor (25,12), the entity ends up moved by (15,2).
            entity->translate(current_.x(), current_.y());
        } else {
            // The shift made by append is undone first, because the rotation is about the base
            // point in world coordinates.
            entity->translate(base_.x(), base_.y());
            entity->rotate(base_, angle_);
        }
        entity->setVisible(true);
    }
}

void ViewDrawable_Entity::setStart(const QPointF& point) {
    // Appended entities are already shifted by the old base; a new one would make putBack return
    // them to the wrong place.
    if (!entities_.empty()) return;
    base_ = point;
    current_ = point;
}

void ViewDrawable_Entity::append(DbEntity* entity) {
    // A repeated entity would be shifted twice but is drawn and put back as one, so the set admits
    // each only once.
    if (!entity || !appended_.insert(entity).second) return;
    entities_.emplace_back(entity);
    // Moves the base point to the origin, so that draw can place the entity with a painter
    // transform alone.
    entity->translate(-base_.x(), -base_.y());
    entity->setVisible(false);
}

bool ViewDrawable_Entity::onPointMoved(const QPointF& point) {
    current_ = point;
    if (mode_ == Rotate) {
        // QLineF counts counter-clockwise on screen: a cursor straight above the base gives 90.
        angle_ = QLineF(base_, current_).angle();
    } else {
        scaleX_ = 1;
        scaleY_ = 1;
    }
    return true;
}

bool ViewDrawable_Entity::draw(View& view, QPainter& painter) {
    painter.save();
    if (mode_ == Move) {
        painter.translate(current_);
    } else if (mode_ == Rotate) {
        painter.translate(base_);
        // QPainter turns clockwise for positive angles when y points down, hence the minus sign.
        painter.rotate(-angle_);
    } else {
        painter.scale(scaleX_, scaleY_);
    }
    for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) {
        DbEntity* entity = it->entity();
        if (!entity) continue;
        // Shown just for this call and hidden again, so the normal drawing keeps leaving the
        // entity out.
        entity->setVisible(true);
        entity->drawDesign(view, painter, nullptr);
        entity->setVisible(false);
    }
    painter.restore();
    painter.drawLine(base_, current_);
    painter.save();
    painter.setPen(QPen(QColor(130, 130, 30, 255), 0));
    painter.setBrush(QBrush(kMarkerBrush, Qt::SolidPattern));
    view.drawPoint(painter, base_, PS_CIRCLE, onScreen(view, 3));
    painter.restore();
    return true;
}

void ViewDrawable_Entity::cancel() {
    putBack();
}

void ViewDrawable_Entity::putBack() {
    for (auto it = entities_.rbegin(); it != entities_.rend(); ++it) {
        DbEntity* entity = it->entity();
        if (!entity) continue;
        entity->translate(base_.x(), base_.y());
        entity->setVisible(true);
    }
    // Emptying both lists keeps a second call, or the destructor after cancel, from shifting the
    // entities again.
    entities_.clear();
    appended_.clear();
}

// ---- one entity's grip

ViewDrawable_EntityGrip::ViewDrawable_EntityGrip(View& view, DbEntity* entity)
    : grips_(view, entity) {
    bind(entity);
}

ViewDrawable_EntityGrip::~ViewDrawable_EntityGrip() {
    // The flag is cleared by reset, so the drop event isn't sent a second time here.
    if (!dragOpen_) return;
    if (DbEntity* entity = entity_.entity()) entity->onEvent(EntityEventGripDrop, QPointF(0, 0));
}

DbEntity* ViewDrawable_EntityGrip::entity() const {
    return entity_.entity();
}

void ViewDrawable_EntityGrip::bind(DbEntity* entity) {
    entity_ = entity;
    grips_.reset(entity);
    grips_.update();
}

void ViewDrawable_EntityGrip::setStart(const QPointF& point) {
    start_ = point;
}

void ViewDrawable_EntityGrip::setEntity(DbEntity* entity, Callback callback) {
    bind(entity);
    callback_ = std::move(callback);
}

void ViewDrawable_EntityGrip::setGripIndex(int index) {
    gripIndex_ = index;
    if (DbEntity* entity = entity_.entity()) {
        entity->onEvent(static_cast<EntityEvent>(2), QPointF(0, 0));
        // Set only when there was an entity to notify; reset or the destructor then owes it the
        // drop event.
        dragOpen_ = true;
    }
}

bool ViewDrawable_EntityGrip::onPointMoved(const QPointF& point) {
    current_ = point;
    // A callback takes over every move, even when a grip index is set. With neither, true is
    // returned so that the line to the cursor is repainted.
    if (callback_) return callback_(entity_.object(), start_, current_);
    if (gripIndex_ < 0) return true;
    DbEntity* entity = entity_.entity();
    if (!entity) return false;
    QPointF moved = current_;
    return entity->setGripPoints(grips_, gripIndex_, moved,
                                 dragContinues_ ? GripDragMove : GripDragBegin);
}

void ViewDrawable_EntityGrip::reset() {
    if (DbEntity* entity = entity_.entity()) {
        entity->onEvent(EntityEventGripDrop, QPointF(0, 0));
        if (dragContinues_) {
            QPointF moved = current_;
            entity->setGripPoints(grips_, gripIndex_, moved, GripDragEnd);
        }
    }
    dragOpen_ = false;
    dragContinues_ = false;
    grips_.clear();
    // Released last, since the drop event above still needs the entity. The grip index and
    // callback are kept.
    entity_ = nullptr;
}

bool ViewDrawable_EntityGrip::draw(View& view, QPainter& painter) {
    DbEntity* entity = entity_.entity();
    if (!entity) return false;
    entity->drawDesign(view, painter, nullptr);
    painter.drawLine(start_, current_);
    // While a grip is chosen the marker stays at the start point; otherwise it follows the cursor.
    drawCursorMarker(view, painter, gripIndex_ >= 0 ? start_ : current_);
    return true;
}

// ---- geometry

QLineF fromPolar(double length, double degrees) {
    static const double pi = std::atan2(0.0, -1.0);
    const double radians = pi * degrees / 180;
    // The sine is negated because y points down: length 10 at 90 degrees ends at about (0,-10),
    // straight up on screen.
    return QLineF(0, 0, length * std::cos(radians), -length * std::sin(radians));
}

double adjustAngle2(double degrees) {
    // Whole turns are removed first and the fraction of a degree is kept: 725.5 loses two turns
    // and becomes 5.5. A negative rest gets one turn added, so -30 becomes 330.
    const double turns = std::trunc(std::trunc(degrees) / 360);
    double result = degrees - turns * 360;
    if (result < 0) result += 360;
    return result;
}

}  // namespace kx
