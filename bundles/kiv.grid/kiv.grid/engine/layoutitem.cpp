/*
 * Resolves an item's requested size against its minimum and derives the placed rectangle from the
 * stored size and minimum when place() is called.
 */
#include "kiv.grid/engine/layoutitem.h"

#include <algorithm>

namespace kiv::grid {

namespace {

// One direction of a placement: [low, high] of an item of that size and minimum in
// [from, to].
void placeSpan(int from, int to, int size, int minimum, int& low, int& high) {
    if (minimum < 0) {
        // Centres the fixed size: 20 pixels in 0 to 99 give low 40 and high 59. An item larger
        // than the span sticks out on both sides.
        low = static_cast<int>((static_cast<long long>(to) + minimum - from + 1) * 0.5) + from;
        high = low - minimum - 1;
    } else {
        low = from;
        high = from + size - 1;
    }
}

int sizeFor(int value, int minimum) {
    return minimum < 0 ? -minimum : std::max(minimum, clampPixels(value));
}

}  // namespace

void LayoutItem::place(const ItemRect& rect) {
    placeSpan(rect.left, rect.right, width_, minWidth_, rect_.left, rect_.right);
    placeSpan(rect.top, rect.bottom, height_, minHeight_, rect_.top, rect_.bottom);
}

void LayoutItem::setPosition(int x, int y) {
    x_ = clampPixels(x);
    y_ = clampPixels(y);
}

void LayoutItem::setSize(int width, int height) {
    width_ = sizeFor(width, minWidth_);
    height_ = sizeFor(height, minHeight_);
}

void LayoutItem::setSizeHints(int width, int height, int minimumWidth, int minimumHeight,
                              int alignment) {
    // The minimums are stored first because setSize() measures the new size against them.
    minWidth_ = clampPixels(minimumWidth);
    minHeight_ = clampPixels(minimumHeight);
    alignment_ = alignment;
    setSize(width, height);
}

}  // namespace kiv::grid
