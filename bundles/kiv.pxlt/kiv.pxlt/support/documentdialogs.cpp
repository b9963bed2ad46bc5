/*
 * Keeps one process-wide set of dialog callbacks, built from Qt message boxes on first use and
 * handed out by reference, so a replaced callback takes effect for every later caller.
 */
#include "kiv.pxlt/support/documentdialogs.h"

#include <QMessageBox>
#include <QString>

namespace kiv::pxlt {

namespace {

DocumentDialogs messageBoxes() {
    DocumentDialogs dialogs;
    dialogs.confirmOverwrite = [](const std::wstring& path) {
        const QString text = QString::fromStdWString(path) + QStringLiteral(" 已存在，是否覆盖？");
        // No is the default button, so pressing Enter keeps the existing file.
        return QMessageBox::question(nullptr, QStringLiteral("提示"), text,
                                     QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No) == QMessageBox::Yes;
    };
    dialogs.showFailure = [](const std::wstring& text) {
        QMessageBox::warning(nullptr, QStringLiteral("警告"), QString::fromStdWString(text));
    };
    return dialogs;
}

}  // namespace

DocumentDialogs& documentDialogs() {
    static DocumentDialogs dialogs = messageBoxes();
    return dialogs;
}

void useMessageBoxes() {
    // Assigns into the shared object, so references obtained earlier stay valid.
    documentDialogs() = messageBoxes();
}

}  // namespace kiv::pxlt
