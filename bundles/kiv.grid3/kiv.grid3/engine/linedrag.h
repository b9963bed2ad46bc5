#pragma once
// GLineDrag: the drag-resizing of grid lines at their boundaries, one per grid widget. A hit
// test finds a handle (a boundary of the cross axis, or with AllowDragRepeatAxis one between
// lines) and its direction (1 horizontal, 2 vertical); a drag step more than one pixel from the
// previous one sets the size to the distance from the press over the unit scale plus the size
// at the press. Steps of one pixel never resize, so the first larger step applies the whole
// distance.

#include <QPoint>
#include <Qt>

class GGrid;

namespace G3 {

class GLineDrag {
public:
    enum Direction { NoDirection = 0, Horizontal = 1, Vertical = 2 };
    // What a drag step changed: the run-later code the component lays out with.
    enum Change { Unchanged, CrossSize, LineSize };

    explicit GLineDrag(GGrid& grid) : grid_(grid) {}

    // Whether a handle is under the point (its direction and the press position kept).
    bool hitTest(const QPoint& pos);
    // Starts a drag when a handle is under the point; true when one started.
    bool press(const QPoint& pos);
    // While dragging: the step to the point; what it changed.
    Change dragTo(const QPoint& pos);
    // Ends a drag; whether one was active.
    bool end();
    bool dragging() const { return dragging_; }
    // The cursor over the last handle found.
    Qt::CursorShape cursorShape() const;

private:
    // Whether the handle may be dragged: a cross boundary, or a line boundary when lines may
    // be dragged, and not past the header lines when only those may.
    bool allowed() const;
    // The index sized and the index tested along the direction.
    int sizedIndex() const { return direction_ == Horizontal ? indices_[0] : indices_[1]; }
    int testedIndex() const { return direction_ == Horizontal ? indices_[1] : indices_[0]; }
    bool onCrossBoundary() const;

    GGrid& grid_;
    QPoint pressPos_;
    QPoint lastPos_;
    int indices_[2] = {-1, -1};
    int kind_ = 0;
    int direction_ = NoDirection;
    float startSize_ = 0;
    bool dragging_ = false;
};

}  // namespace G3
