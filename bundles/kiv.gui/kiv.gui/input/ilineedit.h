#pragma once
// kiv::gui::ILineEdit ("kiv.gui.ILineEdit"): the single-line text input with its input marks,
// keyboard kind and completion through a component offering "kiv.gui.feature.AutoComplete"
// ("onInputChanged": the line edit, the text, a record the provider fills with one child per
// candidate, answering 3 when it did).

#include <string>

#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/typedfeature.h"

namespace kiv::gui {

namespace feature {
inline constexpr char kAutoComplete[] = "kiv.gui.feature.AutoComplete";
using AutoComplete = TypedFeature<kAutoComplete>;
}  // namespace feature

class ILineEdit : public IWidget {
public:
    KIV_INTERFACE(ILineEdit, "kiv.gui.ILineEdit")

    virtual RESULT setReadOnly(bool readOnly) = 0;
    virtual RESULT isReadOnly(bool& out) = 0;
    // 1 number keyboard, 2 full keyboard, other values none (the property "flag").
    virtual RESULT setKeyboard(int kind) = 0;
    virtual RESULT keyboard(int& out) = 0;
    virtual RESULT setInputMask(const std::wstring& mask) = 0;
    virtual RESULT inputMask(std::wstring& out) = 0;
    virtual RESULT setText(const std::wstring& text) = 0;
    // 0 while the text is hidden (an echo mode other than normal).
    virtual RESULT text(std::wstring& out) = 0;
    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT errorStatus(bool& out) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT requiredStatus(bool& out) = 0;
    virtual RESULT setEchoMode(int mode) = 0;
    virtual RESULT echoMode(int& out) = 0;
    virtual RESULT setAutoComplete(bool on) = 0;
    virtual RESULT autoComplete(bool& out) = 0;
    // Horizontal flags; vertical centring is always added.
    virtual RESULT setAlignment(int alignment) = 0;
    virtual RESULT alignment(int& out) = 0;
    // Without effect here and in derived classes unless they say otherwise; named by their table
    // position.
    virtual RESULT reserved902() { return RESULT_OK; }
    virtual RESULT reserved903() { return RESULT_OK; }
    virtual RESULT reserved904() { return RESULT_OK; }
    virtual RESULT reserved905() { return RESULT_OK; }
    virtual RESULT reserved906() { return RESULT_OK; }
    virtual RESULT setAutoCompleteComponent(IComponent* provider) = 0;
    virtual RESULT clearAutoCompleteComponent() = 0;
    virtual RESULT selectAll() = 0;
    // The text only; the action's label stays.
    virtual RESULT clear() = 0;
    virtual RESULT selectedText(std::wstring& out) = 0;
    virtual RESULT hasSelectedText(bool& out) = 0;
    virtual RESULT deselect() = 0;
    virtual RESULT isModified(bool& out) = 0;
    // The validator the component owns; 0 when it owns none.
    virtual RESULT setValidator(IComponent* validator) = 0;
    virtual RESULT setFrame(bool frame) = 0;
};

}  // namespace kiv::gui
