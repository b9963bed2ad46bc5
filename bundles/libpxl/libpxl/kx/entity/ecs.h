#pragma once
// Entities with their own coordinate system.

#include <QMatrix>
#include <QPointF>

#include "kivcommon/api.h"
#include "kx/entity/entity.h"

namespace kx {

// An entity's frame: base point in the container, angle in degrees (counter-clockwise on the
// screen), x and y scale, and the cached matrix from the entity's coordinates to the container's.
class KIV_API ECS {
public:
    const QPointF& base() const { return base_; }
    double angle() const { return angle_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setBase(const QPointF& base);
    void setAngle(double angle);
    // A scale of 0 is ignored; false then.
    bool setScaleX(double scale);
    bool setScaleY(double scale);
    // The matrix, rebuilt first when changed.
    const QMatrix& matrix() const;
    // The mapping from the container into the entity's coordinates.
    QMatrix inverse() const;
    void updateMatrix() const;
    void markChanged() { changed_ = true; }

private:
    QPointF base_;
    double angle_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    mutable QMatrix matrix_;
    mutable bool changed_ = false;
};

// An entity whose geometry, bounds, grips and exact hit tests are in its own frame; moves and
// rotations change the frame, not the geometry.
class KIV_API DbECSEntity : public DbEntity {
public:
    void draw(View& view, QPainter& painter) override;
    void drawDesign(View& view, QPainter& painter, IEntityDecorator* editor) override;
    bool hintTest(View& view, const QPointF& point, double tolerance,
                  std::vector<EntityMouseEvent>& events, int level, bool fill,
                  int eventKinds) override;
    bool hintTest(View& view, const QPointF& point, double tolerance, IEntityFilter* filter,
                  bool fill, int statusMask) override;
    bool select(View& view, const QPolygonF& polygon, bool crossing) override;
    bool toParent(const QPointF& in, QPointF& out) const override;
    void rotate(const QPointF& centre, double angle) override;
    void translate(double dx, double dy) override;
    // A frame entity is not scaled through scale.
    void scale(const QPointF& centre, double sx, double sy) override;
    int getGripPoints(IGripSet& grip) override;
    bool setGripPoints(const IGripSet& grip, int index, QPointF& point, GripDragMode mode) override;
    bool getBoundRect(QPolygonF& polygon) const override;
    const QMatrix* frameMatrix() const override { return &matrix(); }

    virtual bool size(double& width, double& height);
    virtual bool resize(double width, double height);
    // Whether the base point can be dragged apart from the shape.
    virtual bool supportMoveBasePoint() const;

    const ECS& ecs() const { return ecs_; }
    const QPointF& base() const { return ecs_.base(); }
    double angle() const { return ecs_.angle(); }
    double scaleX() const { return ecs_.scaleX(); }
    double scaleY() const { return ecs_.scaleY(); }
    const QMatrix& matrix() const { return ecs_.matrix(); }
    void setBase(const QPointF& base);
    void setAngle(double angle);
    void setScaleX(double scale);
    void setScaleY(double scale);
    bool showBaseGripPoint() const { return status(StatusShowBaseGrip); }
    void setShowBaseGripPoint(bool on) { setStatus(StatusShowBaseGrip, on); }
    // Saves the painter and combines the frame into it; the caller restores.
    void pushECS(View& view, QPainter& painter);

protected:
    explicit DbECSEntity(ClassDefine* classDefine = nullptr, IObjectContainer* container = nullptr);

    RESULT onSet(const std::string& name, const Variable& value,
                 PropertyWriteReason reason) override;
    RESULT onGet(const std::string& name, Variable& value,
                 PropertyReadReason reason) const override;
    bool onTransfrom(const QTransform& transform) override;
    virtual bool onBasePointChanged(double dx, double dy);

    // Whether the view's editor shows the base grip of this entity.
    bool baseGripShown(const View& view) const;
    ECS& frame() { return ecs_; }

private:
    ECS ecs_;
};

// Registers the built-in class "ecs" (once; its definition lives for the process).
void registerEcsClass();

}  // namespace kx
