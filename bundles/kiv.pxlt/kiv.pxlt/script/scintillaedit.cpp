#include "kiv.pxlt/script/scintillaedit.h"

#include <QKeyEvent>
#include <vector>

namespace kiv::pxlt {

ScintillaEdit::ScintillaEdit(QWidget* parent) : QsciScintillaBase(parent) {
    SendScintilla(SCI_SETCODEPAGE, SC_CP_UTF8);
}

std::string ScintillaEdit::text() const {
    const long length = SendScintilla(SCI_GETLENGTH);
    std::vector<char> buffer(static_cast<size_t>(length) + 1, '\0');
    SendScintilla(SCI_GETTEXT, static_cast<unsigned long>(length + 1), buffer.data());
    return std::string(buffer.data(), static_cast<size_t>(length));
}

void ScintillaEdit::resetText(const std::string& utf8) {
    const bool readOnly = isReadOnly();
    if (readOnly) SendScintilla(SCI_SETREADONLY, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_SETSAVEPOINT);
    if (readOnly) SendScintilla(SCI_SETREADONLY, 1UL);
}

bool ScintillaEdit::isModified() const {
    return SendScintilla(SCI_GETMODIFY) != 0;
}

void ScintillaEdit::markUnmodified() {
    SendScintilla(SCI_SETSAVEPOINT);
}

void ScintillaEdit::setReadOnly(bool readOnly) {
    SendScintilla(SCI_SETREADONLY, readOnly ? 1UL : 0UL);
}

bool ScintillaEdit::isReadOnly() const {
    return SendScintilla(SCI_GETREADONLY) != 0;
}

void ScintillaEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_S && (event->modifiers() & Qt::ControlModifier) != 0) {
        Q_EMIT saveRequested();
        event->accept();
        return;
    }
    QsciScintillaBase::keyPressEvent(event);
}

}  // namespace kiv::pxlt
