#include "kiv.grid3/editor/popupplacement.h"

namespace G3 {

QRect placePopup(const QRect& anchor, const QSize& popup, const QRect& screen) {
    const int width = popup.width() > 0 ? popup.width() : anchor.width();
    int height = popup.height() > 0 ? popup.height() : kPopupDefaultHeight;
    // Edges past the last pixel.
    const int anchorBottom = anchor.y() + anchor.height();
    const int screenBottom = screen.y() + screen.height();
    const int screenRight = screen.x() + screen.width();
    const int roomAbove = anchor.y() - screen.y() - kPopupMargin - kPopupGap;
    int y = anchorBottom + kPopupMargin;
    if (screenBottom >= anchorBottom + kPopupMargin + height) {
        // below
    } else if (height <= roomAbove) {
        y = anchor.y() - kPopupMargin - kPopupGap - height;
    } else if (screenBottom - anchorBottom < anchor.y() - screen.y()) {
        height = roomAbove;
        y = screen.y() + kPopupMargin;
    } else {
        height = screenBottom - kPopupMargin - y;
    }
    int x = anchor.x();
    if (x + width > screenRight - kPopupMargin) x = screenRight - kPopupMargin - width;
    if (x < screen.x()) x = screen.x();
    return QRect(x, y, width, height > 0 ? height : 0);
}

}  // namespace G3
