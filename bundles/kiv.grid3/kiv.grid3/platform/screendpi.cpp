/*
 * Derives whole dots per inch from the primary screen, with fallbacks.
 */
#include "kiv.grid3/platform/screendpi.h"

#include <QGuiApplication>
#include <QScreen>

int screenPhysicalDpi() {
    if (QGuiApplication::instance() == nullptr) return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) return 96;
    const double millimetres = screen->physicalSize().width();
    if (!(millimetres > 0)) return int(screen->logicalDotsPerInchX());
    // 1920 px over 527 mm give 92.54, truncated to 92.
    return int(screen->geometry().width() / millimetres * 25.4);
}
