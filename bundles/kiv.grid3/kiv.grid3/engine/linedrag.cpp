/*
 * Turns a press on a grid boundary and the moves after it into new line or column sizes. A press
 * stores the tested indices, the direction and the starting size, and each drag step computes from
 * these. The hit test writes the same fields, so running it in mid-drag would shift the reference
 * point.
 */
#include "kiv.grid3/engine/linedrag.h"

#include <cstdlib>

#include "kiv.grid3/engine/ggrid.h"

namespace G3 {

bool GLineDrag::hitTest(const QPoint& pos) {
    indices_[0] = indices_[1] = -1;
    kind_ = grid_.view.hitTest(pos.x(), pos.y(), indices_);
    pressPos_ = pos;
    const bool downwards = grid_.layout.orientation() == 2;
    direction_ = NoDirection;
    if (kind_ == GGridView::CrossBoundary) {
        direction_ = downwards ? Horizontal : Vertical;
    } else if (kind_ == GGridView::LineBoundary) {
        direction_ = downwards ? Vertical : Horizontal;
        // The direction has to be set before this test, because testedIndex() picks its index by
        // it.
        if (!grid_.view.allowDragRepeatAxis ||
            (grid_.view.dragAxisOnlyHeader && testedIndex() > 1)) {
            direction_ = NoDirection;
        }
    }
    if (direction_ == NoDirection) return false;
    lastPos_ = pos;
    return true;
}

bool GLineDrag::onCrossBoundary() const {
    return kind_ == GGridView::CrossBoundary;
}

bool GLineDrag::press(const QPoint& pos) {
    dragging_ = hitTest(pos);
    if (!dragging_) return false;
    if (onCrossBoundary()) {
        startSize_ = grid_.layout.crossAxis.size(sizedIndex());
    } else if (grid_.view.allowDragRepeatAxis) {
        startSize_ = grid_.layout.lines.lineSize(sizedIndex());
    }
    return true;
}

bool GLineDrag::allowed() const {
    if (!onCrossBoundary() && !grid_.view.allowDragRepeatAxis) return false;
    return !(grid_.view.dragAxisOnlyHeader && testedIndex() > 1);
}

GLineDrag::Change GLineDrag::dragTo(const QPoint& pos) {
    if (!dragging_) return Unchanged;
    const bool horizontal = direction_ == Horizontal;
    const int coordinate = horizontal ? pos.x() : pos.y();
    const int last = horizontal ? lastPos_.x() : lastPos_.y();
    const int pressed = horizontal ? pressPos_.x() : pressPos_.y();
    // Stored before the checks, so the next step is measured from here even when this one changes
    // nothing.
    lastPos_ = pos;
    if (std::abs(coordinate - last) <= 1 || !allowed()) return Unchanged;
    const float scale = grid_.unitScale();
    // Written as a negation so that a NaN scale is refused along with zero and negative ones
    // before the division.
    if (!(scale > 0)) return Unchanged;
    // Pressed at 100, now at 130, with scale 2 and starting size 40: 30 / 2 + 40 = 55.
    const float size = float(coordinate - pressed) / scale + startSize_;
    if (onCrossBoundary()) {
        if (!grid_.layout.crossAxis.setSize(sizedIndex(), size)) return Unchanged;
        return CrossSize;
    }
    return grid_.layout.lines.setLineSize(sizedIndex(), size) ? LineSize : Unchanged;
}

bool GLineDrag::end() {
    const bool was = dragging_;
    dragging_ = false;
    return was;
}

Qt::CursorShape GLineDrag::cursorShape() const {
    if (direction_ == NoDirection) return Qt::ArrowCursor;
    // A cross boundary outside the header lines keeps its direction after the hit test, so the
    // permission is checked separately.
    if (!allowed()) return Qt::ArrowCursor;
    return direction_ == Horizontal ? Qt::SplitHCursor : Qt::SplitVCursor;
}

}  // namespace G3
