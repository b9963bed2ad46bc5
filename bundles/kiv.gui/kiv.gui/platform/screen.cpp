/*
 * Asks QGuiApplication for screen rectangles, checking first that an application object exists and
 * then that a screen was found.
 */
#include "kiv.gui/platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace kiv::gui::platform {

QRect primaryScreenGeometry() {
    if (QGuiApplication::instance() == nullptr) return QRect();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect();
}

QRect availableGeometryAt(const QPoint& point) {
    if (QGuiApplication::instance() == nullptr) return QRect();
    const QScreen* screen = QGuiApplication::screenAt(point);
    // screenAt gives null for a point in a gap between monitors or beyond them all.
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace kiv::gui::platform
