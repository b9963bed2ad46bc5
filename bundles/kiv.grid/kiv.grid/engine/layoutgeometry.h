#pragma once
// How the layouts place their items: a vertical stack that shares the spare height among the
// flexible items, and items kept at their own position and size.

#include <vector>

#include "kiv.grid/engine/layoutitem.h"

namespace kiv::grid {

// One side of a layout: the fixed size for a negative minimum, else at least the minimum.
int layoutSide(int available, int minimum);

// Gives fixed-height items their height and the flexible ones their minimum plus an even
// share of what is left, then stacks them from rect's top, each as wide as the layout. False,
// with nothing moved, when the items need more than the height. Without flexible items the
// rest stays unused.
bool stackVertically(const ItemRect& rect, int width, int height,
                     const std::vector<LayoutItem*>& items);

// The smallest size of a vertical stack: the widest x + minimum width, the summed minimum
// heights.
void stackMinimum(const std::vector<LayoutItem*>& items, int& width, int& height);

// Places each item at its own position and size and grows extent to cover them all.
void placeAtOwnGeometry(const std::vector<LayoutItem*>& items, int& extentWidth, int& extentHeight);

}  // namespace kiv::grid
