/*
 * Carries text both ways between the edit and one field of the bound record. Inward, refreshValue
 * reads the stored text and puts it into the edit; outward, the validator built by updateValidator
 * reports typed text to onChange or onNoValue, which write it through pending_ until commitEdit or
 * cancelEdit ends the edit. The refreshing_ flag, reported to the validator by isRefreshing, keeps
 * text set or checked by the code itself from being written back.
 */
#include "kiv.grid3/widget/uidblineedit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "kiv.grid3/data/fieldlock.h"
#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"
#include "kiv/component/action.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/tablemetametadefine.h"

namespace kiv::grid3 {

UiDbLineEdit::UiDbLineEdit(QWidget* parent)
    : gui::SizeHinted<QLineEdit>(parent), popup_(new G3::PopupEditBridge(*this)) {}

UiDbLineEdit::~UiDbLineEdit() = default;

// Until this has run no change signal leaves the edit. A second call would connect the slot twice,
// and each change would then be signalled twice.
void UiDbLineEdit::connectOwnSignals() {
    connect(this, SIGNAL(textChanged(const QString&)), this, SLOT(onTextChanged(const QString&)));
}

// Goes through updateValidator, not just setReadOnly, because a set flag also removes the
// validator; text set afterwards is then shown without reaching onChange.
void UiDbLineEdit::setReadOnlyFlag(bool readOnly) {
    readOnly_ = readOnly;
    updateValidator();
}

void UiDbLineEdit::setKeyboard(int kind) {
    keyboard_ = kind;
    setProperty("flag", gui::keyboardFlag(kind));
}

void UiDbLineEdit::setMark(unsigned char mark, bool on) {
    // Touches only the given bits: with marks_ at 5, switching mark 4 off leaves 1.
    marks_ = on ? (marks_ | mark) : (marks_ & ~mark);
}

void UiDbLineEdit::setOpened(bool opened) {
    opened_ = opened;
    updateValidator();
    refreshValue();
}

void UiDbLineEdit::setFieldName(const std::wstring& name) {
    fieldName_ = name;
    updateValidator();
    refreshValue();
}

void UiDbLineEdit::setPopupSetting(const std::wstring& field, const std::wstring& module) {
    popupField_ = field;
    popupModule_ = module;
    updateValidator();
    refreshValue();
}

void UiDbLineEdit::refreshBound() {
    updateValidator();
    refreshValue();
}

// The order matters: the own flag wins even without a field, and an empty field name then leaves
// free text editable before any lock is asked. With a field, a pop-up field combined with opened_
// false blocks typing even when the field itself is editable.
bool UiDbLineEdit::mustBeReadOnly() {
    if (readOnly_) return true;
    if (fieldName_.empty()) return false;
    return isFieldLocked(*this, *this, fieldName_) || popupLocksTyping();
}

void UiDbLineEdit::updateValidator() {
    updateTree();
    if (validator_ != nullptr) {
        // Detached first so that the edit no longer refers to it. deleteLater keeps the object
        // alive until control is back in the event loop, so a refresh triggered from inside the
        // validator does not destroy it under its own call.
        setValidator(nullptr);
        validator_->deleteLater();
        validator_ = nullptr;
    }
    BTree record;
    if (!readOnly_ && !fieldName_.empty() && isBound() &&
        getRecord(std::string(), record) == RESULT_OK) {
        const BFieldDefine& field = record.metaDefine().findWithRef(fieldName_);
        // A name that resolves to no valid field leaves the edit without a validator.
        if (field.isValid()) {
            validator_ = new DbValidator(field.type(), *this, this);
            setValidator(validator_);
        }
    }
    updateEditability();
}

void UiDbLineEdit::updateEditability() {
    setReadOnly(mustBeReadOnly());
    noObject_.update(*this, *this, fieldName_);
}

void UiDbLineEdit::refreshValue() {
    // A refresh arriving from within a validation is dropped whole, editability included, since
    // setText here would replace the text being checked.
    if (validator_ != nullptr && validator_->isValidating()) return;
    refreshing_ = true;
    if (!fieldName_.empty()) {
        std::wstring shown;
        readBoundText(fieldName_, shown);
        const QString next = gui::platform::fromWide(shown);
        // setText moves the cursor to the end and clears the undo history even for an equal text,
        // so an unchanged value is left alone.
        if (next != text()) setText(next);
    }
    updateEditability();
    refreshing_ = false;
}

bool UiDbLineEdit::onChange(const QString& text) {
    // True accepts the text without a write.
    if (fieldName_.empty() || isViewReadOnly()) return true;
    const std::wstring typed = gui::platform::toWide(text);
    // The filter runs before the write, so the pop-up follows the typing even when the write is
    // refused.
    if (opened_) popup_->filterText(typed);
    // A text not of the field's kind yet is shown, not written.
    return pending_.write(*this, fieldName_, data::Variant(typed)) !=
           G3::PendingEdit::Write::Refused;
}

bool UiDbLineEdit::onNoValue() {
    if (fieldName_.empty() || isViewReadOnly()) return true;
    if (opened_) popup_->filterText(std::wstring());
    // An empty Variant is written here, not an empty string.
    return pending_.write(*this, fieldName_, data::Variant()) != G3::PendingEdit::Write::Refused;
}

bool UiDbLineEdit::commitEdit() {
    // The pending value goes out before the check, because the refresh below may replace the typed
    // text. The result tells of the commit only, not of whether the text was acceptable.
    const bool committed = pending_.commit(*this);
    // The check runs the validator: under the updating mark it writes nothing.
    refreshing_ = true;
    const bool acceptable = hasAcceptableInput();
    refreshing_ = false;
    if (!fieldName_.empty() && !acceptable) refreshValue();
    return committed;
}

bool UiDbLineEdit::cancelEdit() {
    if (!pending_.cancel(*this)) return false;
    refreshValue();
    return true;
}

void UiDbLineEdit::showPopup() {
    if (popupField_.empty() || popupModule_.empty()) return;
    if (!popup_->isOpen()) {
        G3::PopupEditBridge::Request request;
        request.host = gui::boundComponent(*this);
        request.fieldName = fieldName_;
        request.popupField = popupField_;
        request.moduleId = popupModule_;
        BField field;
        // Read for the record key it fills in; the field itself is not used further.
        readBoundField(fieldName_, field, request.key);
        // Without a readable bound value the pop-up starts from the text on screen.
        if (!readBoundText(fieldName_, request.value)) {
            request.value = gui::platform::toWide(text());
        }
        if (!popup_->open(request)) return;
    }
    popup_->show();
}

void UiDbLineEdit::closePopup() {
    popup_->close();
}

void UiDbLineEdit::applyPopupValue() {
    data::Variant value;
    if (!popup_->takeValue(value)) return;
    // With the own flag set there is no validator, so this setText changes the display only.
    if (readOnly_) {
        std::wstring shown;
        value.convertToString(shown);
        setText(gui::platform::fromWide(shown));
        return;
    }
    BField current;
    std::string key;
    if (isViewReadOnly() || !readBoundField(fieldName_, current, key)) return;
    // Bypasses pending_ and writes at once. The edit's text is still the old one here; the refresh
    // then takes it from the record, not from the pop-up.
    writeBoundField(key, fieldName_, current, value, true);
    refreshValue();
}

void UiDbLineEdit::mousePressEvent(QMouseEvent* event) {
    if (!event->buttons().testFlag(Qt::LeftButton)) return;
    showPopup();
    QLineEdit::mousePressEvent(event);
}

void UiDbLineEdit::hideEvent(QHideEvent* event) {
    closePopup();
    QLineEdit::hideEvent(event);
}

// Qt checks the text again on Return and on a focus loss: that check writes nothing.
// The pop-up follows the editor while it shows.
void UiDbLineEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    popupBridge().followEditor();
}

void UiDbLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Committed before the base class emits returnPressed, so its slots find the value already
    // handed over.
    commitEdit();
    refreshing_ = true;
    QLineEdit::keyPressEvent(event);
    refreshing_ = false;
}

void UiDbLineEdit::keyReleaseEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Clearing the focus leads to focusOutEvent, so Escape commits a pending edit; it does
            // not cancel it.
            clearFocus();
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            focusNextChild();
            return;
        case Qt::Key_Down:
            showPopup();
            return;
        default:
            QWidget::keyReleaseEvent(event);
    }
}

// A focus that stays inside (the pop-up's window is a child) changes nothing.
void UiDbLineEdit::focusOutEvent(QFocusEvent* event) {
    // When the whole window loses activation the pop-up stays open, but the edit is still
    // committed below.
    if (event->reason() != Qt::ActiveWindowFocusReason) {
        if (hasFocus()) return;
        for (const QWidget* child : findChildren<QWidget*>()) {
            if (child->hasFocus()) return;
        }
        closePopup();
    }
    commitEdit();
    refreshing_ = true;
    QLineEdit::focusOutEvent(event);
    refreshing_ = false;
}

// textChanged is also emitted for setText, so a refresh that alters the text sends both signals
// too.
void UiDbLineEdit::onTextChanged(const QString&) {
    if (binder() == nullptr) return;
    IComponent* component = gui::boundComponent(*this);
    gui::sendSignal(component, gui::kDataChangedSignal, component);
    gui::sendSignal(component, gui::kTextChangedSignal);
}

}  // namespace kiv::grid3
