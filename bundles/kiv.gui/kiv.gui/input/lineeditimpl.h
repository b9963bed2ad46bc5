#pragma once
// LineEditImpl ("kiv.gui.LineEdit"): the line edit component over a UiLineEdit, made at
// construction with a "kiv.gui.UrlAutoComplete" plugged into its slot "AutoComplete". Its label
// is its text; enabled, visible, tool tip and style act on the Qt widget only.

#include "kiv.gui/input/ilineedit.h"
#include "kiv.gui/input/uilineedit.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class LineEditImpl : public kit::PlugsByTable<WidgetComponent<ILineEdit, UiLineEdit>> {
public:
    static constexpr const char* kAutoCompleteSlot = "AutoComplete";

    LineEditImpl(MetaObject* meta, IComponent* parent);
    ~LineEditImpl() override;

    bool installPlugToSlot(const std::string& name, IComponent* plug) override;

    RESULT setLabel(const std::wstring& label) override { return setText(label); }
    RESULT label(std::wstring& out) override { return text(out); }
    RESULT setIconId(const std::string& iconId) override;
    RESULT setToolTip(const std::wstring& text) override;
    RESULT setEnabled(bool enabled) override;
    RESULT setVisible(bool visible) override;
    RESULT setMouseFocus() override;

    RESULT setReadOnly(bool readOnly) override;
    RESULT isReadOnly(bool& out) override;
    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setInputMask(const std::wstring& mask) override;
    RESULT inputMask(std::wstring& out) override;
    RESULT setText(const std::wstring& text) override;
    RESULT text(std::wstring& out) override;
    RESULT setErrorStatus(bool error) override;
    RESULT errorStatus(bool& out) override;
    RESULT setRequiredStatus(bool required) override;
    RESULT requiredStatus(bool& out) override;
    RESULT setEchoMode(int mode) override;
    RESULT echoMode(int& out) override;
    RESULT setAutoComplete(bool on) override;
    RESULT autoComplete(bool& out) override;
    RESULT setAlignment(int alignment) override;
    RESULT alignment(int& out) override;
    RESULT setAutoCompleteComponent(IComponent* provider) override;
    RESULT clearAutoCompleteComponent() override;
    RESULT selectAll() override;
    RESULT clear() override;
    RESULT selectedText(std::wstring& out) override;
    RESULT hasSelectedText(bool& out) override;
    RESULT deselect() override;
    RESULT isModified(bool& out) override;
    RESULT setValidator(IComponent* validator) override;
    RESULT setFrame(bool frame) override;

private:
    FeaturePlugSlotS<feature::AutoComplete> autoComplete_{kAutoCompleteSlot, this};
    IComponent* ownProvider_ = nullptr;
    // Kept also without a Qt widget and given to the next one.
    int keyboard_ = 0;
};

}  // namespace kiv::gui
