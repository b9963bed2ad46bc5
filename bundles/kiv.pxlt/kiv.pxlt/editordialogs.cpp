#include "kiv.pxlt/editordialogs.h"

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
    return dialogs;
}

}  // namespace

EditorDialogs& editorDialogs() {
    static EditorDialogs dialogs = editorMessageBoxes();
    return dialogs;
}

void useEditorMessageBoxes() {
    editorDialogs() = editorMessageBoxes();
}

}  // namespace kiv::pxlt
