/*
 * Keeps a single set of dialog callbacks, filled with Qt message boxes and file dialogs. Code that
 * shows a dialog goes through editorDialogs() and gets a reference to that set, so assigning to it
 * changes what later calls show. useEditorMessageBoxes() overwrites the whole set and so undoes
 * such a change.
 */
#include "kiv.pxlt/support/editordialogs.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QString>

namespace kiv::pxlt {

namespace {

EditorDialogs editorMessageBoxes() {
    EditorDialogs dialogs;
    dialogs.warn = [](const std::wstring& text) {
        QMessageBox::warning(nullptr, QStringLiteral("Error"), QString::fromStdWString(text),
                             QMessageBox::Ok);
    };
    dialogs.inform = [](const std::wstring& title, const std::wstring& text) {
        QMessageBox::information(nullptr, QString::fromStdWString(title),
                                 QString::fromStdWString(text));
    };
    dialogs.openFile = [](const std::wstring& caption, const std::wstring& folder,
                          const std::wstring& filter) {
        // Cancelling gives a null QString, which converts to the empty wstring that callers test
        // for.
        return QFileDialog::getOpenFileName(nullptr, QString::fromStdWString(caption),
                                            QString::fromStdWString(folder),
                                            QString::fromStdWString(filter))
            .toStdWString();
    };
    dialogs.saveFile = [](const std::wstring& caption, const std::wstring& folder,
                          const std::wstring& filter) {
        return QFileDialog::getSaveFileName(nullptr, QString::fromStdWString(caption),
                                            QString::fromStdWString(folder),
                                            QString::fromStdWString(filter))
            .toStdWString();
    };
    return dialogs;
}

}  // namespace

EditorDialogs& editorDialogs() {
    // Built on the first call. A reference held by a caller stays valid across
    // useEditorMessageBoxes(), which assigns into this same object.
    static EditorDialogs dialogs = editorMessageBoxes();
    return dialogs;
}

void useEditorMessageBoxes() {
    editorDialogs() = editorMessageBoxes();
}

}  // namespace kiv::pxlt
