#include "projecttool/platform/screengeometry.h"

#include <QGuiApplication>
#include <QScreen>

namespace kiv::projecttool::platform {

DialogSize primaryScreenSize() {
    const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
                                ? QGuiApplication::primaryScreen()
                                : nullptr;
    if (screen == nullptr) return DialogSize{1024, 768};
    const QRect available = screen->availableGeometry();
    return DialogSize{available.width(), available.height()};
}

}  // namespace kiv::projecttool::platform
