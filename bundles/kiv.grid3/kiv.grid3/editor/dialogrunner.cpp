#include "kiv.grid3/editor/dialogrunner.h"

#include <QColorDialog>
#include <QFontDialog>

namespace G3 {

namespace {

DialogRunner*& replacedRunner() {
    static DialogRunner* runner = nullptr;
    return runner;
}

}  // namespace

bool DialogRunner::pickColor(const QColor& start, const QString& title, bool showAlpha,
                             QColor& chosen) {
    QColorDialog dialog(start);
    dialog.setWindowTitle(title);
    if (showAlpha) dialog.setOption(QColorDialog::ShowAlphaChannel);
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen = dialog.selectedColor();
    return chosen.isValid();
}

bool DialogRunner::pickFont(const QFont& start, QFont& chosen) {
    bool accepted = false;
    chosen = QFontDialog::getFont(&accepted, start, nullptr, QString());
    return accepted;
}

DialogRunner& DialogRunner::current() {
    static DialogRunner platform;
    DialogRunner* replaced = replacedRunner();
    return replaced != nullptr ? *replaced : platform;
}

void DialogRunner::replace(DialogRunner* runner) {
    replacedRunner() = runner;
}

}  // namespace G3
