/*
 * Keeps a multi-line editor and one field of the bound record in step without a validator.
 * refreshValue loads the stored text under refreshing_, and onTextChanged compares each other
 * change with the record before writing it through pending_. Losing the focus commits; cancelEdit
 * drops the edit and reloads.
 */
#include "kiv.grid3/widget/uidbplaintextedit.h"

#include <QFocusEvent>
#include <QKeyEvent>

#include "kiv.grid3/data/fieldlock.h"
#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::grid3 {

UiDbPlainTextEdit::UiDbPlainTextEdit(QWidget* parent) : gui::SizeHinted<QPlainTextEdit>(parent) {}

UiDbPlainTextEdit::~UiDbPlainTextEdit() = default;

void UiDbPlainTextEdit::connectOwnSignals() {
    connect(this, SIGNAL(textChanged()), this, SLOT(onTextChanged()));
}

void UiDbPlainTextEdit::setReadOnlyFlag(bool readOnly) {
    readOnly_ = readOnly;
    updateReadOnly();
}

void UiDbPlainTextEdit::setKeyboard(int kind) {
    keyboard_ = kind;
    setProperty("flag", gui::keyboardFlag(kind));
}

void UiDbPlainTextEdit::setFieldName(const std::wstring& name) {
    fieldName_ = name;
    refreshValue();
}

// An empty field name locks this editor.
bool UiDbPlainTextEdit::mustBeReadOnly() {
    return readOnly_ || fieldName_.empty() || isFieldLocked(*this, *this, fieldName_);
}

void UiDbPlainTextEdit::updateReadOnly() {
    setReadOnly(mustBeReadOnly());
    noObject_.update(*this, *this, fieldName_);
}

void UiDbPlainTextEdit::refreshValue() {
    // setPlainText emits textChanged before it returns; without the flag onTextChanged would take
    // the loaded text for typing.
    refreshing_ = true;
    std::wstring shown;
    readBoundText(fieldName_, shown);
    const QString next = gui::platform::fromWide(shown);
    // Setting the text again would reset the cursor and the undo history, so an equal text is
    // skipped.
    if (next != toPlainText()) setPlainText(next);
    updateReadOnly();
    refreshing_ = false;
}

// What equals the stored text is not written: after an accepted write that is the written text.
void UiDbPlainTextEdit::onTextChanged() {
    if (refreshing_ || fieldName_.empty() || isViewReadOnly()) return;
    BField current;
    std::string key;
    if (!readBoundField(fieldName_, current, key)) return;
    const std::wstring typed = gui::platform::toWide(toPlainText());
    // An invalid stored value counts as different from any text, so even an empty text is written
    // over it.
    if (current.isValueValid() && current.toWString() == typed) return;
    pending_.write(*this, fieldName_, data::Variant(typed));
}

bool UiDbPlainTextEdit::commitEdit() {
    return pending_.commit(*this);
}

bool UiDbPlainTextEdit::cancelEdit() {
    if (!pending_.cancel(*this)) return false;
    refreshValue();
    return true;
}

void UiDbPlainTextEdit::keyPressEvent(QKeyEvent* event) {
    // Dropping the focus runs focusOutEvent, so Escape commits the pending text.
    if (event->key() == Qt::Key_Escape) {
        clearFocus();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void UiDbPlainTextEdit::focusOutEvent(QFocusEvent* event) {
    // The focus reason is not looked at: switching to another window commits as well.
    commitEdit();
    QPlainTextEdit::focusOutEvent(event);
}

}  // namespace kiv::grid3
