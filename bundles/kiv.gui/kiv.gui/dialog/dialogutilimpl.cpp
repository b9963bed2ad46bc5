#include "kiv.gui/dialog/dialogutilimpl.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "kiv.gui/platform/text.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::gui {

namespace {

using platform::fromWide;
using platform::toWide;

// The window a standard dialog is parented to: the active window while it is shown. A hidden
// one may be on its way out, and would take the dialog with it.
QWidget* activeParent() {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() ? active : nullptr;
}

// Writes a chosen name; `chosen` tells whether there was one.
void answerChoice(const QString& choice, bool& chosen, std::wstring& out) {
    chosen = !choice.isEmpty();
    if (chosen) out = toWide(choice);
}

}  // namespace

QString startFolder(const std::wstring& folder) {
    if (folder.empty()) return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    std::wstring resolved;
    return getResourceUrl(folder, resolved, true) ? fromWide(resolved) : QString();
}

RESULT DialogUtilImpl::information(const std::wstring& title, const std::wstring& text) {
    QMessageBox::information(activeParent(), fromWide(title), fromWide(text), QMessageBox::Ok,
                             QMessageBox::NoButton);
    return RESULT_OK;
}

RESULT DialogUtilImpl::question(const std::wstring& title, const std::wstring& text, bool& yes) {
    const QMessageBox::StandardButton answer =
        QMessageBox::question(activeParent(), fromWide(title), fromWide(text),
                              QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::NoButton);
    yes = answer == QMessageBox::Ok;
    return RESULT_OK;
}

RESULT DialogUtilImpl::getText(const std::wstring& title, const std::wstring& label, bool& ok,
                               std::wstring& text) {
    ok = false;
    const QString entered = QInputDialog::getText(activeParent(), fromWide(title), fromWide(label),
                                                  QLineEdit::Normal, QString(), &ok);
    text = toWide(entered);
    return RESULT_OK;
}

RESULT DialogUtilImpl::getOpenFileName(const std::wstring& caption, const std::wstring& folder,
                                       const std::wstring& filter, bool& chosen,
                                       std::wstring& path) {
    answerChoice(QFileDialog::getOpenFileName(activeParent(), fromWide(caption),
                                              startFolder(folder), fromWide(filter)),
                 chosen, path);
    return RESULT_OK;
}

RESULT DialogUtilImpl::getExistingDirectory(const std::wstring& caption, const std::wstring& folder,
                                            bool& chosen, std::wstring& path) {
    answerChoice(QFileDialog::getExistingDirectory(
                     activeParent(), fromWide(caption), startFolder(folder),
                     QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks),
                 chosen, path);
    return RESULT_OK;
}

RESULT DialogUtilImpl::getSaveFileName(const std::wstring& caption, const std::wstring& folder,
                                       const std::wstring& filter, bool& chosen,
                                       std::wstring& path) {
    answerChoice(QFileDialog::getSaveFileName(activeParent(), fromWide(caption),
                                              startFolder(folder), fromWide(filter)),
                 chosen, path);
    return RESULT_OK;
}

RESULT DialogUtilImpl::getFont(std::wstring& family, int& pointSize, bool& bold, bool& italic) {
    QFont initial(fromWide(family), pointSize, bold ? 75 : 50, italic);
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, activeParent(), QString());
    if (!confirmed) return RESULT_NONE;
    family = toWide(chosen.family());
    bold = chosen.weight() > 57;
    italic = chosen.style() != QFont::StyleNormal;
    pointSize = chosen.pointSize();
    return RESULT_OK;
}

RESULT DialogUtilImpl::getColor(int& red, int& green, int& blue, int& alpha) {
    const QColor chosen = QColorDialog::getColor(
        QColor(red, green, blue, alpha), activeParent(), QStringLiteral("Select Color"),
        QColorDialog::ShowAlphaChannel | QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) return RESULT_NONE;
    red = chosen.red();
    green = chosen.green();
    blue = chosen.blue();
    alpha = chosen.alpha();
    return RESULT_OK;
}

}  // namespace kiv::gui
