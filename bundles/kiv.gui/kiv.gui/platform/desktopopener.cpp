/*
 * Swaps in a filtering message handler for the length of one openUrl() call and then puts the
 * earlier handler back.
 */
#include "kiv.gui/platform/desktopopener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QThread>
#include <QtGlobal>

namespace kiv::gui::platform {

namespace {

// The handler in force around a quiet call.
QtMessageHandler& forwardedHandler() {
    static QtMessageHandler handler = nullptr;
    return handler;
}

void dropGuiThreadMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QCoreApplication* application = QCoreApplication::instance();
    // With no application object there is no GUI thread to compare with, so the message is dropped
    // too.
    if (application == nullptr || QThread::currentThread() == application->thread()) return;
    if (QtMessageHandler handler = forwardedHandler()) handler(type, context, text);
}

}  // namespace

bool openWithDesktopQuietly(const QUrl& url) {
    forwardedHandler() = qInstallMessageHandler(dropGuiThreadMessages);
    const bool opened = QDesktopServices::openUrl(url);
    // Runs whether or not the URL was accepted.
    qInstallMessageHandler(forwardedHandler());
    return opened;
}

}  // namespace kiv::gui::platform
