#pragma once
// Where the navigation windows put a pop-up of `size` next to the item that opened it (`anchor`,
// global coordinates) on `screen` (the part of the screen it may cover). A width of 0 takes the
// anchor's, a height of 0 is 300. Rectangles count right and bottom as the last pixel inside.

#include <QRect>
#include <QSize>

namespace kiv::gui {

// Below the anchor, `gap` under it, when it fits; else above it, `gap` + `margin` over it; else
// on the larger side with its height cut to fit. Moved left when it would leave the screen.
QRect placeBelow(int gap, int margin, const QRect& screen, const QRect& anchor, const QSize& size);
// Beside a bar item of a left bar (its anchor starts at the item's right edge); else on the
// other side; else narrowed to the room right of the item. Vertically from the item's top, else
// ending at its bottom, else cut to the screen.
QRect placeRightOf(const QRect& screen, const QRect& anchor, const QSize& size);
// Beside a bar item of a right bar; else on the other side; else narrowed to the room left of
// the item, from the screen's left edge.
QRect placeLeftOf(const QRect& screen, const QRect& anchor, const QSize& size);

}  // namespace kiv::gui
