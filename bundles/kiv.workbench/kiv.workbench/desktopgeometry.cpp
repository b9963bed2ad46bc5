/*
 * Works out the desktop's first window rectangle from a screen rectangle and reads that rectangle
 * from Qt; an all-zero geometry stands for "no usable screen" in both functions.
 */
#include "kiv.workbench/desktopgeometry.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <algorithm>

namespace kiv::workbench {

namespace {

constexpr int kDefaultPercent = 80;
constexpr int kLeastWidth = 1024;
constexpr int kLeastHeight = 768;

int defaultExtent(int available, int least) {
    // A width of 1920 gives 1536; 1200 gives 1024, since 80% is just 960; 800 gives 800, because
    // the inner minimum keeps the window within the screen.
    return std::max(available * kDefaultPercent / 100, std::min(least, available));
}

}  // namespace

WindowGeometry defaultDesktopGeometry(const WindowGeometry& screen) {
    if (screen.width <= 0 || screen.height <= 0) return WindowGeometry();
    WindowGeometry window;
    window.width = defaultExtent(screen.width, kLeastWidth);
    window.height = defaultExtent(screen.height, kLeastHeight);
    window.left = screen.left + (screen.width - window.width) / 2;
    window.top = screen.top + (screen.height - window.height) / 2;
    return window;
}

WindowGeometry availableScreenGeometry() {
    if (QGuiApplication::instance() == nullptr) return WindowGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return WindowGeometry();
    const QRect available = screen->availableGeometry();
    return {available.left(), available.top(), available.width(), available.height()};
}

}  // namespace kiv::workbench
