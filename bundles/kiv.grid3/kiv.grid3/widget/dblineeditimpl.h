#pragma once
// DBLineEditImpl: the data-bound line edit; its Qt widget is a UiDbLineEdit, made with the
// component. A completion provider may sit in the slot "AutoComplete" (kept by the widget,
// which completes nothing from it). Label and Text are the same text; tool tip, enabled and
// visible go into the widget's action too, so that its re-attachment applies current values.
// The input mask, the auto-complete flag and clear, selectedText, hasSelectedText, deselect
// and isModified are accepted without effect.

#include <string>
#include <vector>

#include "kiv.grid3/idblineedit.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidblineedit.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBLineEditImpl : public DataBoundComponent<IDBLineEdit, UiDbLineEdit> {
    using Base = DataBoundComponent<IDBLineEdit, UiDbLineEdit>;

public:
    static constexpr const char* kAutoCompleteSlot = "AutoComplete";

    DBLineEditImpl(MetaObject* meta, IComponent* parent);
    ~DBLineEditImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override;
    bool installPlugToSlot(const std::string& name, IComponent* plug) override;
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override;
    void onInstallPlug(const std::string& name, IComponent* plug) override;
    void onUninstallPlug(const std::string& name, IComponent* plug) override;

    // kiv::gui::IWidget
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override { return text(out); }
    RESULT setIconId(const std::string& iconId) override;
    RESULT setEnabled(bool enabled) override;
    RESULT setMouseFocus() override;

    // kiv::gui::ILineEdit
    RESULT setReadOnly(bool readOnly) override;
    RESULT isReadOnly(bool& out) override;
    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setInputMask(const std::wstring&) override { return RESULT_OK; }
    RESULT inputMask(std::wstring&) override { return RESULT_OK; }
    RESULT setText(const std::wstring& text) override;
    RESULT text(std::wstring& out) override;
    RESULT setErrorStatus(bool error) override;
    RESULT errorStatus(bool& out) override;
    RESULT setRequiredStatus(bool required) override;
    RESULT requiredStatus(bool& out) override;
    RESULT setEchoMode(int mode) override;
    RESULT echoMode(int& out) override;
    RESULT setAutoComplete(bool) override {
        return withUi([](UiDbLineEdit&) {});
    }
    RESULT autoComplete(bool&) override {
        return withUi([](UiDbLineEdit&) {});
    }
    RESULT setAlignment(int alignment) override;
    RESULT alignment(int& out) override;
    RESULT setAutoCompleteComponent(IComponent* provider) override;
    RESULT clearAutoCompleteComponent() override;
    RESULT selectAll() override;
    RESULT clear() override { return RESULT_OK; }
    RESULT selectedText(std::wstring&) override { return RESULT_OK; }
    RESULT hasSelectedText(bool&) override { return RESULT_OK; }
    RESULT deselect() override { return RESULT_OK; }
    RESULT isModified(bool&) override { return RESULT_OK; }
    RESULT setValidator(IComponent* validator) override;
    RESULT setFrame(bool frame) override;

    // kiv::grid3::IDBLineEdit
    RESULT opened(bool& out) override;
    RESULT setOpened(bool opened) override;
    RESULT fieldName(std::wstring& out) override;
    RESULT setFieldName(const std::wstring& name) override;
    RESULT popupSetting(std::wstring& field, std::wstring& module) override;
    RESULT setPopupSetting(const std::wstring& field, const std::wstring& module) override;
    RESULT onDataViewCursorChange(const std::string&) override { return refreshAll(); }
    RESULT onDataViewRedraw() override { return refreshAll(); }
    RESULT onDataViewRegen() override { return refreshAll(); }
    RESULT onDataViewValid() override { return refreshAll(); }
    RESULT onDataViewInvalid() override;
    RESULT endEdit() override;
    RESULT cancelEdit() override;

    // The pop-up protocol's calls; 3 also without a widget.
    RESULT onPopupValueChanged();
    RESULT onPopupRequestClose(bool accept);

private:
    // Without a field validator it is made first; then the value is shown. 3 also without a
    // widget.
    RESULT refreshAll();

    FeaturePlugSlotS<gui::feature::AutoComplete> autoComplete_{kAutoCompleteSlot, this};
    kit::PlugTable plugs_;
    // Kept also without a Qt widget.
    int keyboard_ = 0;
};

}  // namespace kiv::grid3
