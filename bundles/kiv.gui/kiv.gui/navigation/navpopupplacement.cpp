#include "kiv.gui/navigation/navpopupplacement.h"

namespace kiv::gui {

namespace {

struct Extent {
    int width;
    int height;
};

Extent preferred(const QRect& anchor, const QSize& size) {
    return {size.width() != 0 ? size.width() : anchor.width(),
            size.height() != 0 ? size.height() : 300};
}

// The vertical rule of the pop-ups beside a column bar: y, and the height cut to fit.
void besideVertically(const QRect& screen, const QRect& anchor, int& y, int& h) {
    if (screen.bottom() >= anchor.top() + h) {
        y = anchor.top();
    } else if (screen.top() < anchor.bottom() - h) {
        y = anchor.bottom() - h;
    } else {
        y = anchor.top();
        h = screen.bottom() - anchor.top();
    }
}

}  // namespace

QRect placeBelow(int gap, int margin, const QRect& screen, const QRect& anchor, const QSize& size) {
    auto [w, h] = preferred(anchor, size);
    const int screenBottom = screen.top() + screen.height();
    const int screenRight = screen.left() + screen.width();
    int y = 0;
    if (screen.bottom() >= anchor.bottom() + h) {
        y = anchor.bottom() + gap;
    } else if (h < anchor.top() - screen.top() - gap - margin) {
        y = anchor.top() - h - gap - margin;
    } else if (anchor.top() - screen.top() > screenBottom - anchor.bottom()) {
        y = screen.top() + gap;
        h = anchor.top() - screen.top() - gap - margin;
    } else {
        y = anchor.bottom() + gap;
        h = screenBottom - gap - anchor.bottom();
    }
    const int x = screenRight - anchor.left() < w ? screenRight - w : anchor.left();
    return QRect(x, y, w, h);
}

QRect placeRightOf(const QRect& screen, const QRect& anchor, const QSize& size) {
    auto [w, h] = preferred(anchor, size);
    int y = 0;
    besideVertically(screen, anchor, y, h);
    int x = 0;
    if (screen.right() >= anchor.right() + w) {
        x = anchor.right() - anchor.width();
    } else if (screen.left() <= anchor.left() - w) {
        x = anchor.left() - w - anchor.width();
    } else {
        x = anchor.right();
        w = screen.right() - anchor.right();
    }
    return QRect(x, y, w, h);
}

QRect placeLeftOf(const QRect& screen, const QRect& anchor, const QSize& size) {
    auto [w, h] = preferred(anchor, size);
    int y = 0;
    besideVertically(screen, anchor, y, h);
    int x = 0;
    if (anchor.left() - w >= screen.left()) {
        x = anchor.left() - w;
    } else if (screen.right() - anchor.right() >= w) {
        x = anchor.right();
    } else {
        w = anchor.left() - screen.left();
        x = screen.left();
    }
    return QRect(x, y, w, h);
}

}  // namespace kiv::gui
