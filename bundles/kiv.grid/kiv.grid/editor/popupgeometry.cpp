#include "kiv.grid/editor/popupgeometry.h"

#include <algorithm>

namespace kiv::grid {

namespace {

constexpr int kDefaultPopupHeight = 300;

}  // namespace

QRect placePopup(const QRect& screen, const QRect& anchor, const QSize& stored, int margin,
                 int gap) {
    int width = stored.width() > 0 ? stored.width() : anchor.width();
    int height = stored.height() > 0 ? stored.height() : kDefaultPopupHeight;
    // Exclusive bottom and right edges.
    const int screenBottom = screen.top() + screen.height();
    const int screenRight = screen.left() + screen.width();
    const int anchorBottom = anchor.top() + anchor.height();
    const int roomAbove = anchor.top() - screen.top();
    int y = 0;
    if (screenBottom >= anchorBottom + height) {
        y = anchorBottom + margin;
    } else if (height < roomAbove - margin - gap) {
        y = anchor.top() - height - margin - gap;
    } else if (screenBottom - anchorBottom < roomAbove) {
        height = roomAbove - margin - gap;
        y = screen.top() + margin;
    } else {
        y = anchorBottom + margin;
        height = screenBottom - margin - anchorBottom;
    }
    int x = 0;
    if (screenRight - anchor.left() < width) {
        x = screenRight - width - margin;
        if (x < screen.left() + margin) {
            width = screen.width() - 2 * margin;
            x = screen.left() + margin;
        }
    } else {
        x = std::max(anchor.left(), screen.left() + margin);
    }
    return QRect(x, y, std::max(width, 0), std::max(height, 0));
}

bool readValueConnection(const std::string& text, std::map<std::string, std::string>& links) {
    links.clear();
    bool inPair = false;
    bool second = false;
    std::string inner;
    std::string popup;
    for (char c : text) {
        if (!inPair) {
            if (c == '(') {
                inPair = true;
                second = false;
                inner.clear();
                popup.clear();
            }
            continue;
        }
        if (c == '(') continue;
        if (c == ',') {
            second = true;
        } else if (c == ')') {
            inPair = false;
            if (!inner.empty() && !popup.empty()) links[inner] = popup;
        } else {
            (second ? popup : inner).push_back(c);
        }
    }
    return !links.empty();
}

}  // namespace kiv::grid
