/*
 * Sizes and places layout items, either as a vertical stack or at the geometry they already have;
 * the stack calls setSize() before place() because an item derives its rectangle from its stored
 * size.
 */
#include "kiv.grid/engine/layoutgeometry.h"

#include <algorithm>

namespace kiv::grid {

int layoutSide(int available, int minimum) {
    // A minimum of -200 gives 200 whatever is available; a minimum of 200 with 150 available gives
    // 200 as well.
    return minimum < 0 ? -clampPixels(minimum) : std::max(clampPixels(minimum), available);
}

bool stackVertically(const ItemRect& rect, int width, int height,
                     const std::vector<LayoutItem*>& items) {
    long long space = height;
    std::vector<LayoutItem*> flexible;
    std::vector<int> fixedHeights(items.size(), 0);
    for (size_t i = 0; i < items.size(); ++i) {
        LayoutItem* item = items[i];
        if (item->isFixedHeight()) {
            fixedHeights[i] = item->height();
            space -= item->height();
        } else {
            flexible.push_back(item);
            space -= std::max(0, item->minimumHeight());
        }
    }
    if (space < 0) return false;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i]->isFixedHeight()) items[i]->setSize(width, fixedHeights[i]);
    }
    const long long n = static_cast<long long>(flexible.size());
    for (long long i = 0; i < n; ++i) {
        // Leftover pixels go one each to the first items: height 101 with a fixed 30 and minimums
        // 10 and 20 leaves 41, shared as 21 and 20, so the flexible items become 31 and 40.
        // Without flexible items the loop does not run, so n is never a zero divisor.
        const long long share = space / n + (i < space % n ? 1 : 0);
        LayoutItem* item = flexible[i];
        item->setSize(width, static_cast<int>(std::max(0, item->minimumHeight()) + share));
    }
    int y = 0;
    for (LayoutItem* item : items) {
        const int h = item->height();
        // The stored position is relative to the layout, while the rectangle is offset by rect.
        item->setPosition(0, y);
        item->place({rect.left, rect.top + y, rect.right, rect.top + y + h - 1});
        y += h;
    }
    return true;
}

void stackMinimum(const std::vector<LayoutItem*>& items, int& width, int& height) {
    long long w = 0;
    long long h = 0;
    for (const LayoutItem* item : items) {
        w = std::max<long long>(w, static_cast<long long>(item->x()) + item->minimumWidth());
        h += item->minimumHeight();
    }
    width = clampPixels(static_cast<int>(std::clamp<long long>(w, -kMaxPixels, kMaxPixels)));
    height = static_cast<int>(std::clamp<long long>(h, -kMaxPixels, kMaxPixels));
}

// The extents are only raised, so the caller's starting values act as a lower bound.
void placeAtOwnGeometry(const std::vector<LayoutItem*>& items, int& extentWidth,
                        int& extentHeight) {
    for (LayoutItem* item : items) {
        item->place(
            {item->x(), item->y(), item->x() + item->width() - 1, item->y() + item->height() - 1});
        extentWidth = std::max(extentWidth, item->x() + item->width());
        extentHeight = std::max(extentHeight, item->y() + item->height());
    }
}

}  // namespace kiv::grid
