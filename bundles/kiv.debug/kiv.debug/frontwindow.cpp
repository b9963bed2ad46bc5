#include "kiv.debug/frontwindow.h"

#include <QApplication>
#include <QThread>

namespace kiv::debug {

bool FrontWindow::onGuiThread() {
    return qApp != nullptr && QThread::currentThread() == qApp->thread();
}

void FrontWindow::remember() {
    if (!onGuiThread()) return;
    QWidget* active = QApplication::activeModalWidget();
    if (active == nullptr) active = QApplication::activeWindow();
    // None active (a step got back to the event loop since the designer came up): the window
    // of the stop before stays.
    if (active != nullptr) window_ = active;
}

bool FrontWindow::bringBack() {
    if (!onGuiThread()) return false;
    QWidget* window = window_.data();
    window_.clear();
    if (window == nullptr || !window->isVisible()) window = QApplication::activeModalWidget();
    if (window == nullptr) return false;
    window->raise();
    window->activateWindow();
    return true;
}

}  // namespace kiv::debug
