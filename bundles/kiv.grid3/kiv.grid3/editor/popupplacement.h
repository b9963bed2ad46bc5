#pragma once
// Where a pop-up editor window goes next to the input it edits: a pure function of the input's
// rectangle, the window's size and the screen's available rectangle (all in global pixels).
// Below the input when it fits (8 pixels under it), else above it (9 pixels over it), else
// shrunk to the larger side; kept inside the screen at the right edge. A window of width 0
// takes the input's width, of height 0 300 pixels.

#include <QRect>
#include <QSize>

namespace G3 {

inline constexpr int kPopupMargin = 8;
inline constexpr int kPopupGap = 1;
inline constexpr int kPopupDefaultHeight = 300;

QRect placePopup(const QRect& anchor, const QSize& popup, const QRect& screen);

}  // namespace G3
