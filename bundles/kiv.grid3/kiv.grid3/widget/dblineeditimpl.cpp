#include "kiv.grid3/widget/dblineeditimpl.h"

#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/input/nativevalidator.h"
#include "kiv.gui/platform/text.h"

namespace kiv::grid3 {

DBLineEditImpl::DBLineEditImpl(MetaObject* meta, IComponent* parent) {
    plugs_.featureSlot(
        autoComplete_,
        [this](IComponent* provider) {
            if (UiDbLineEdit* ui = binder().ui()) ui->setProvider(provider);
        },
        [this](IComponent*) {
            if (UiDbLineEdit* ui = binder().ui()) ui->setProvider(nullptr);
        });
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBLineEditImpl::~DBLineEditImpl() {
    autoComplete_.detach();
}

IComponent* DBLineEditImpl::getPlug(const std::string& name) {
    if (name == kAutoCompleteSlot) return autoComplete_.component();
    return Base::getPlug(name);
}

bool DBLineEditImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return plugs_.getPlugs(name, out) || Base::getPlugs(name, out);
}

// A provider without the feature empties the slot; the install still answers true.
bool DBLineEditImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name != kAutoCompleteSlot) return Base::installPlugToSlot(name, plug);
    return plugs_.install(name, plug);
}

void DBLineEditImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    plugs_.uninstall(name, plug);
    if (name != kAutoCompleteSlot) Base::uninstallPlugFromSlot(name, plug);
}

void DBLineEditImpl::onInstallPlug(const std::string& name, IComponent* plug) {
    if (!plugs_.routeInstall(name, plug)) Base::onInstallPlug(name, plug);
}

void DBLineEditImpl::onUninstallPlug(const std::string& name, IComponent* plug) {
    if (!plugs_.routeUninstall(name, plug)) Base::onUninstallPlug(name, plug);
}

RESULT DBLineEditImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiDbLineEdit& ui) {
        ui.setText(gui::platform::fromWide(label));
        binder().setLabel(label);
    });
}

RESULT DBLineEditImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_OK;
}

// A disabled action makes the bound input read-only.
RESULT DBLineEditImpl::setEnabled(bool enabled) {
    const RESULT done = Base::setEnabled(enabled);
    if (UiDbLineEdit* ui = binder().ui()) ui->refreshValue();
    return done;
}

RESULT DBLineEditImpl::setMouseFocus() {
    return withUi([](UiDbLineEdit& ui) {
        ui.setFocus(Qt::OtherFocusReason);
        ui.selectAll();
    });
}

RESULT DBLineEditImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiDbLineEdit& ui) { ui.setReadOnlyFlag(readOnly); });
}

RESULT DBLineEditImpl::isReadOnly(bool& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.readOnlyFlag(); });
}

RESULT DBLineEditImpl::setKeyboard(int kind) {
    keyboard_ = kind;
    if (UiDbLineEdit* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT DBLineEditImpl::keyboard(int& out) {
    out = keyboard_;
    return RESULT_OK;
}

RESULT DBLineEditImpl::setText(const std::wstring& text) {
    return withUi([&](UiDbLineEdit& ui) { ui.setText(gui::platform::fromWide(text)); });
}

RESULT DBLineEditImpl::text(std::wstring& out) {
    return withUi([&](UiDbLineEdit& ui) { out = gui::platform::toWide(ui.text()); });
}

RESULT DBLineEditImpl::setErrorStatus(bool error) {
    return withUi([&](UiDbLineEdit& ui) { ui.setMark(gui::kErrorMark, error); });
}

RESULT DBLineEditImpl::errorStatus(bool& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.hasMark(gui::kErrorMark); });
}

RESULT DBLineEditImpl::setRequiredStatus(bool required) {
    return withUi([&](UiDbLineEdit& ui) { ui.setMark(gui::kRequiredMark, required); });
}

RESULT DBLineEditImpl::requiredStatus(bool& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.hasMark(gui::kRequiredMark); });
}

RESULT DBLineEditImpl::setEchoMode(int mode) {
    return withUi(
        [&](UiDbLineEdit& ui) { ui.setEchoMode(static_cast<QLineEdit::EchoMode>(mode)); });
}

RESULT DBLineEditImpl::echoMode(int& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.echoMode(); });
}

RESULT DBLineEditImpl::setAlignment(int alignment) {
    return withUi([&](UiDbLineEdit& ui) {
        ui.setAlignment(static_cast<Qt::Alignment>(alignment | Qt::AlignVCenter));
    });
}

RESULT DBLineEditImpl::alignment(int& out) {
    return withUi([&](UiDbLineEdit& ui) { out = static_cast<int>(ui.alignment()) & 0xf; });
}

RESULT DBLineEditImpl::setAutoCompleteComponent(IComponent* provider) {
    autoComplete_.plug(provider);
    return RESULT_OK;
}

RESULT DBLineEditImpl::clearAutoCompleteComponent() {
    autoComplete_.detach();
    return RESULT_OK;
}

RESULT DBLineEditImpl::selectAll() {
    return withUi([](UiDbLineEdit& ui) { ui.selectAll(); });
}

// Only a validator component's QValidator is taken.
RESULT DBLineEditImpl::setValidator(IComponent* validator) {
    UiDbLineEdit* ui = binder().ui();
    QValidator* native = gui::nativeValidatorOf(validator);
    if (ui == nullptr || native == nullptr) return RESULT_NONE;
    ui->setValidator(native);
    return RESULT_OK;
}

RESULT DBLineEditImpl::setFrame(bool frame) {
    return withUi([&](UiDbLineEdit& ui) { ui.setFrame(frame); });
}

RESULT DBLineEditImpl::opened(bool& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.isOpened(); });
}

RESULT DBLineEditImpl::setOpened(bool opened) {
    return withUi([&](UiDbLineEdit& ui) { ui.setOpened(opened); });
}

RESULT DBLineEditImpl::fieldName(std::wstring& out) {
    return withUi([&](UiDbLineEdit& ui) { out = ui.fieldName(); });
}

RESULT DBLineEditImpl::setFieldName(const std::wstring& name) {
    return withUi([&](UiDbLineEdit& ui) { ui.setFieldName(name); });
}

RESULT DBLineEditImpl::popupSetting(std::wstring& field, std::wstring& module) {
    return withUi([&](UiDbLineEdit& ui) {
        field = ui.popupField();
        module = ui.popupModule();
    });
}

RESULT DBLineEditImpl::setPopupSetting(const std::wstring& field, const std::wstring& module) {
    return withUi([&](UiDbLineEdit& ui) { ui.setPopupSetting(field, module); });
}

RESULT DBLineEditImpl::refreshAll() {
    if (UiDbLineEdit* ui = binder().ui()) {
        if (!ui->hasFieldValidator()) ui->updateValidator();
        ui->refreshValue();
    }
    return RESULT_OK;
}

RESULT DBLineEditImpl::onDataViewInvalid() {
    if (UiDbLineEdit* ui = binder().ui()) ui->refreshValue();
    return RESULT_OK;
}

RESULT DBLineEditImpl::endEdit() {
    if (UiDbLineEdit* ui = binder().ui()) ui->commitEdit();
    return RESULT_OK;
}

RESULT DBLineEditImpl::cancelEdit() {
    if (UiDbLineEdit* ui = binder().ui()) ui->cancelEdit();
    return RESULT_OK;
}

RESULT DBLineEditImpl::onPopupValueChanged() {
    if (UiDbLineEdit* ui = binder().ui()) ui->applyPopupValue();
    return RESULT_OK;
}

RESULT DBLineEditImpl::onPopupRequestClose(bool accept) {
    if (UiDbLineEdit* ui = binder().ui()) {
        if (accept) ui->applyPopupValue();
        ui->closePopup();
    }
    return RESULT_OK;
}

}  // namespace kiv::grid3
