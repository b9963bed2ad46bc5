#pragma once
// The viewport of one view: its coordinate system (scale, angle and base), the mapping between
// widget and world points, zooming and panning, the grid step and the drawing's origin.

#include <QPointF>
#include <QRectF>
#include <QSize>

#include "kivcommon/api.h"
#include "kx/entity/ecs.h"

namespace kx {

class View;

class KIV_API ViewViewport {
public:
    explicit ViewViewport(View& view) : view_(view) {}
    ViewViewport(const ViewViewport&) = delete;
    ViewViewport& operator=(const ViewViewport&) = delete;

    ECS& ecs() { return ecs_; }
    const ECS& ecs() const { return ecs_; }
    QPointF screenToWorld(const QPointF& screen) const;
    QPointF worldToScreen(const QPointF& world) const;
    double scale() const { return ecs_.scaleX(); }
    QPointF offset() const;
    double gripBoxSize() const { return pickBoxSize_; }
    double selectBoxSize() const;
    double sizeOnScreen(double pixels) const;

    void setScale(double scale);
    void setAngle(double angle);
    void setBase(const QPointF& base);
    bool pan(const QPointF& from, const QPointF& to);
    bool zoom(const QPointF& anchor, double factor);
    bool zoomExtend(bool page, double margin);
    bool zoomWindow(const QRectF& rect, double margin);
    // Scale 1:1 and the grid recomputed.
    void resetScale();
    void onResize(const QSize& size);
    void updateGrid(bool recompute);
    // Moves the drawing's origin and records it for undo.
    void setOffset(const QPointF& offset);
    // Keeps the picture in place when the origin moved by `d`: base, guides and grid lines.
    void shiftOrigin(const QPointF& d);

private:
    // The view sizes the pick box for the screen it opens on.
    friend class View;

    View& view_;
    ECS ecs_;
    double pickBoxSize_ = 5;
};

}  // namespace kx
