/*
 * Forwards the line edit's operations to the Qt widget held by the binder, mostly through withUi,
 * which hands the widget to a lambda. Methods that must act or answer differently without a widget
 * test binder().ui() themselves. A completion provider takes another path: it is plugged into
 * autoComplete_, whose callbacks pass it to the widget or take it away. The constructor sets up
 * those callbacks, the widget and a first provider in that order, and the destructor empties the
 * slot before it releases that provider.
 */
#include "kiv.gui/input/lineeditimpl.h"

#include <QValidator>

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/input/nativevalidator.h"
#include "kiv.gui/platform/text.h"
#include "kiv/component/componentinfo.h"
#include "kiv/runtime/componentmanager.h"

namespace kiv::gui {

// A null provider empties the slot; an install answers true.
LineEditImpl::LineEditImpl(MetaObject* meta, IComponent* parent) {
    plugs_.featureSlot(
        autoComplete_,
        [this](IComponent* provider) {
            if (UiLineEdit* ui = binder().ui()) ui->setProvider(provider);
        },
        [this](IComponent*) {
            if (UiLineEdit* ui = binder().ui()) ui->setProvider(nullptr);
        });
    runtimeData().create(meta, this, parent, true);
    // The widget has to exist before the provider is plugged below: the install callback skips a
    // missing widget, so with the order reversed it would hand the provider to nothing.
    create(nullptr);
    ownProvider_ = createComponent(std::string("kiv.gui.UrlAutoComplete"), nullptr);
    if (ownProvider_ != nullptr) setAutoCompleteComponent(ownProvider_);
}

LineEditImpl::~LineEditImpl() {
    // The slot lets go of its provider before the own one is released, so it does not keep a
    // pointer to a released component. The existence test covers an own provider that is already
    // gone.
    autoComplete_.detach();
    if (ownProvider_ != nullptr && component_exist(ownProvider_)) ownProvider_->release();
}

bool LineEditImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return plugs_.put(name, plug);
}

RESULT LineEditImpl::setIconId(const std::string& iconId) {
    // The id goes to the binder and not to the widget, so the answer is RESULT_OK with or without
    // a widget.
    binder().setIconId(iconId);
    return RESULT_OK;
}

RESULT LineEditImpl::setToolTip(const std::wstring& text) {
    return withUi([&](UiLineEdit& ui) { ui.setToolTip(platform::fromWide(text)); });
}

RESULT LineEditImpl::setEnabled(bool enabled) {
    return withUi([&](UiLineEdit& ui) { ui.setEnabled(enabled); });
}

RESULT LineEditImpl::setVisible(bool visible) {
    return withUi([&](UiLineEdit& ui) { ui.setVisible(visible); });
}

RESULT LineEditImpl::setMouseFocus() {
    return withUi([&](UiLineEdit& ui) {
        ui.setFocus(Qt::OtherFocusReason);
        // QLineEdit selects its text by itself on tab focus but not for OtherFocusReason, hence
        // the explicit call; the next typed character then replaces the old text.
        ui.selectAll();
    });
}

RESULT LineEditImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiLineEdit& ui) { ui.setReadOnly(readOnly); });
}

RESULT LineEditImpl::isReadOnly(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.isReadOnly(); });
}

// Kept also before the Qt widget exists, for the next one.
RESULT LineEditImpl::setKeyboard(int kind) {
    keyboard_ = kind;
    if (UiLineEdit* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT LineEditImpl::keyboard(int& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.keyboard(); });
}

RESULT LineEditImpl::setInputMask(const std::wstring& mask) {
    return withUi([&](UiLineEdit& ui) { ui.setInputMask(platform::fromWide(mask)); });
}

RESULT LineEditImpl::inputMask(std::wstring& out) {
    return withUi([&](UiLineEdit& ui) { out = platform::toWide(ui.inputMask()); });
}

// A hidden text stays out of the shared label.
RESULT LineEditImpl::setText(const std::wstring& text) {
    return withUi([&](UiLineEdit& ui) {
        ui.setText(platform::fromWide(text));
        if (ui.showsText()) binder().setLabel(text);
    });
}

RESULT LineEditImpl::text(std::wstring& out) {
    UiLineEdit* ui = binder().ui();
    // On this path out keeps the caller's value. label() comes here too, so a hidden text is not
    // given out as the label either.
    if (ui == nullptr || !ui->showsText()) return RESULT_NONE;
    out = platform::toWide(ui->text());
    return RESULT_OK;
}

RESULT LineEditImpl::setErrorStatus(bool error) {
    return withUi([&](UiLineEdit& ui) { ui.setMark(kErrorMark, error); });
}

RESULT LineEditImpl::errorStatus(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.hasMark(kErrorMark); });
}

RESULT LineEditImpl::setRequiredStatus(bool required) {
    return withUi([&](UiLineEdit& ui) { ui.setMark(kRequiredMark, required); });
}

RESULT LineEditImpl::requiredStatus(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.hasMark(kRequiredMark); });
}

RESULT LineEditImpl::setEchoMode(int mode) {
    return withUi([&](UiLineEdit& ui) { ui.setEchoMode(static_cast<QLineEdit::EchoMode>(mode)); });
}

RESULT LineEditImpl::echoMode(int& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.echoMode(); });
}

RESULT LineEditImpl::setAutoComplete(bool on) {
    return withUi([&](UiLineEdit& ui) { ui.setCompletion(on); });
}

RESULT LineEditImpl::autoComplete(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.completion(); });
}

RESULT LineEditImpl::setAlignment(int alignment) {
    return withUi([&](UiLineEdit& ui) {
        // The vertical flag is added here and masked off again in alignment(): 2 (right) is stored
        // as 0x82, and 0x82 & 0xf reads back as 2.
        ui.setAlignment(static_cast<Qt::Alignment>(alignment | Qt::AlignVCenter));
    });
}

RESULT LineEditImpl::alignment(int& out) {
    return withUi([&](UiLineEdit& ui) { out = static_cast<int>(ui.alignment()) & 0xf; });
}

RESULT LineEditImpl::setAutoCompleteComponent(IComponent* provider) {
    // Plugging another provider does not release the one made in the constructor; ownProvider_
    // holds that one until the destructor.
    autoComplete_.plug(provider);
    return RESULT_OK;
}

RESULT LineEditImpl::clearAutoCompleteComponent() {
    autoComplete_.detach();
    return RESULT_OK;
}

RESULT LineEditImpl::selectAll() {
    return withUi([&](UiLineEdit& ui) { ui.selectAll(); });
}

RESULT LineEditImpl::clear() {
    // Goes to the widget directly, because this class's setText would also pass the empty text to
    // the binder as the label.
    return withUi([&](UiLineEdit& ui) { ui.setText(QString()); });
}

RESULT LineEditImpl::selectedText(std::wstring& out) {
    return withUi([&](UiLineEdit& ui) { out = platform::toWide(ui.selectedText()); });
}

RESULT LineEditImpl::hasSelectedText(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.hasSelectedText(); });
}

RESULT LineEditImpl::deselect() {
    return withUi([&](UiLineEdit& ui) { ui.deselect(); });
}

RESULT LineEditImpl::isModified(bool& out) {
    return withUi([&](UiLineEdit& ui) { out = ui.isModified(); });
}

// Only a QValidator is taken; any other owned object is refused.
RESULT LineEditImpl::setValidator(IComponent* validator) {
    UiLineEdit* ui = binder().ui();
    QValidator* native = nativeValidatorOf(validator);
    // Returns before the widget is touched, so a refused component leaves the former validator in
    // place. QLineEdit does not take ownership of a validator it is given.
    if (ui == nullptr || native == nullptr) return RESULT_NONE;
    ui->setValidator(native);
    return RESULT_OK;
}

RESULT LineEditImpl::setFrame(bool frame) {
    return withUi([&](UiLineEdit& ui) { ui.setFrame(frame); });
}

}  // namespace kiv::gui
