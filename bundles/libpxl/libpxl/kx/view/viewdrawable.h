#pragma once
// Rubber bands shown while a command waits for a point: a line or box from the base point, a
// rectangle, a curve through the picked points, entities dragged or rotated with the cursor, and
// one grip of an entity following the cursor. All points are world coordinates.

#include <QLineF>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <functional>
#include <set>
#include <vector>

#include "kivcommon/api.h"
#include "kx/edit/entitygrip.h"
#include "kx/value/objectref.h"

class QPainter;

namespace kx {

class DbEntity;
class DbObject;
class View;

// A preview drawn by the view while a command waits. Owned by the code that made it; a command
// only holds a pointer, so it is never destroyed through this interface.
class IViewDrawable {
public:
    // The wait for input has ended.
    virtual void reset() = 0;
    // The base point of the wait.
    virtual void setStart(const QPointF& point) = 0;
    // The cursor moved; true when the preview changed.
    virtual bool onPointMoved(const QPointF& point) = 0;
    // Paints the preview in world coordinates; false when there is nothing to paint.
    virtual bool draw(View& view, QPainter& painter) = 0;

protected:
    IViewDrawable() = default;
    IViewDrawable(const IViewDrawable&) = default;
    IViewDrawable& operator=(const IViewDrawable&) = default;
    ~IViewDrawable() = default;
};

// The line from the base point to the cursor, or the box between them; every command's default.
class KIV_API ViewDrawable_Line : public IViewDrawable {
public:
    ViewDrawable_Line() = default;
    ~ViewDrawable_Line() = default;

    void reset() override;
    void setStart(const QPointF& point) override;
    bool onPointMoved(const QPointF& point) override;
    bool draw(View& view, QPainter& painter) override;

    // Box form while the user drags a selection box.
    void setBoxMode(bool on) { boxMode_ = on; }
    bool boxMode() const { return boxMode_; }
    bool isActive() const { return active_; }

private:
    bool boxMode_ = false;
    QPointF start_;
    QPointF end_;
    bool active_ = false;
};

// The rectangle between the base point and the cursor.
class KIV_API ViewDrawable_Rect : public IViewDrawable {
public:
    ViewDrawable_Rect() = default;
    ~ViewDrawable_Rect() = default;

    void reset() override;
    void setStart(const QPointF& point) override;
    bool onPointMoved(const QPointF& point) override;
    bool draw(View& view, QPainter& painter) override;

    // The normalised rectangle between the corners.
    QRectF rect() const;
    bool isActive() const { return active_; }

private:
    QPointF first_;
    QPointF second_;
    bool active_ = false;
};

// A smooth curve through the picked points and the cursor; with the two-point flag an S-shaped
// connection between exactly two points.
class KIV_API ViewDrawable_Curve : public IViewDrawable {
public:
    ViewDrawable_Curve(const QPen& pen, bool twoPoint);
    ~ViewDrawable_Curve() = default;

    void reset() override {}
    void setStart(const QPointF& point) override;
    bool onPointMoved(const QPointF& point) override;
    bool draw(View& view, QPainter& painter) override;

    // Appends a picked point.
    void add(const QPointF& point);
    // The path through the picked points alone (empty for fewer than two).
    QPainterPath path() const;
    // The last preview: the picked points and the cursor.
    const QPainterPath& previewPath() const { return path_; }
    const std::vector<QPointF>& points() const { return points_; }

    // The path of the rule above through the points.
    static QPainterPath buildPath(const std::vector<QPointF>& points, bool twoPoint);

private:
    QPointF start_;
    QPointF current_;
    QPen pen_;
    std::vector<QPointF> points_;
    bool twoPoint_;
    QPainterPath path_;
};

// The previewed entities, hidden in the drawing and drawn at the cursor (move), turned about the
// base point (rotate) or left in place (scale). Destroying the drawable applies a move or a
// rotation; cancel, a scale preview, or destruction while an exception unwinds put every entity
// back where it was and show it again.
class KIV_API ViewDrawable_Entity : public IViewDrawable {
public:
    enum Mode { Move = 0, Rotate = 1, Scale = 2 };

    explicit ViewDrawable_Entity(Mode mode);
    ~ViewDrawable_Entity();
    ViewDrawable_Entity(const ViewDrawable_Entity&) = delete;
    ViewDrawable_Entity& operator=(const ViewDrawable_Entity&) = delete;

    void reset() override {}
    // Ignored once an entity was appended.
    void setStart(const QPointF& point) override;
    bool onPointMoved(const QPointF& point) override;
    bool draw(View& view, QPainter& painter) override;

    // Takes the entity into the preview; null and repeated entities are ignored.
    void append(DbEntity* entity);
    // Puts every entity back and empties the preview.
    void cancel();
    Mode mode() const { return mode_; }
    double angle() const { return angle_; }
    size_t count() const { return entities_.size(); }

private:
    // Translates back by the base point and shows each entity, last appended first.
    void putBack();

    QPointF current_;
    QPointF base_;
    double angle_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    Mode mode_;
    std::vector<DbObjectReader> entities_;
    std::set<const DbObject*> appended_;
    int uncaught_;
};

// One entity under construction: drawn in design form with a line from the start point to the
// cursor; cursor moves drag one of its grips or go to a callback.
class KIV_API ViewDrawable_EntityGrip : public IViewDrawable {
public:
    // Answers whether the preview changed for (entity, start, cursor).
    using Callback =
        std::function<bool(DbObject* entity, const QPointF& start, const QPointF& current)>;

    ViewDrawable_EntityGrip(View& view, DbEntity* entity);
    // Ends a grip drag that no reset ended.
    ~ViewDrawable_EntityGrip();
    ViewDrawable_EntityGrip(const ViewDrawable_EntityGrip&) = delete;
    ViewDrawable_EntityGrip& operator=(const ViewDrawable_EntityGrip&) = delete;

    void reset() override;
    void setStart(const QPointF& point) override;
    bool onPointMoved(const QPointF& point) override;
    bool draw(View& view, QPainter& painter) override;

    // Rebinds the grip set to the entity and keeps the callback.
    void setEntity(DbEntity* entity, Callback callback);
    // Starts dragging grip index of the entity.
    void setGripIndex(int index);
    int gripIndex() const { return gripIndex_; }
    DbEntity* entity() const;
    const EntityGrip& grips() const { return grips_; }

private:
    void bind(DbEntity* entity);

    QPointF start_;
    QPointF current_;
    bool dragContinues_ = false;
    EntityGrip grips_;
    DbObjectReader entity_;
    Callback callback_;
    int gripIndex_ = -1;
    // A drag was started on the entity and not yet ended.
    bool dragOpen_ = false;
};

// The line from (0,0) at the angle (degrees, counter-clockwise on screen with y down).
KIV_API QLineF fromPolar(double length, double degrees);
// The angle brought into [0, 360).
KIV_API double adjustAngle2(double degrees);

}  // namespace kx
