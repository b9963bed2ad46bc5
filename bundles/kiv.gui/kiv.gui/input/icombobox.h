#pragma once
// kiv::gui::IComboBox ("kiv.gui.IComboBox"): the combo box, its items, its edit text and the two
// input marks (error frame, required asterisk) its line edit paints while it is editable.

#include <string>

#include "kiv.gui/widget/iwidget.h"

namespace kiv::gui {

class IComboBox : public IWidget {
public:
    KIV_INTERFACE(IComboBox, "kiv.gui.IComboBox")

    virtual RESULT count(int& out) = 0;
    // 1 number keyboard, 2 full keyboard, other values none; published as the property "flag"
    // while the combo box is editable.
    virtual RESULT setKeyboard(int kind) = 0;
    virtual RESULT keyboard(int& out) = 0;
    virtual RESULT setIconSize(int width, int height) = 0;
    virtual RESULT iconSize(int& width, int& height) = 0;
    virtual RESULT setMaxVisibleItems(int count) = 0;
    virtual RESULT maxVisibleItems(int& out) = 0;
    virtual RESULT setEditable(bool editable) = 0;
    virtual RESULT isEditable(bool& out) = 0;
    // The line edit's text; a combo box that is not editable selects the item of that text.
    virtual RESULT setText(const std::wstring& text) = 0;
    virtual RESULT text(std::wstring& out) = 0;
    virtual RESULT setCurrentIndex(int index) = 0;
    virtual RESULT currentIndex(int& out) = 0;
    virtual RESULT setErrorStatus(bool error) = 0;
    virtual RESULT errorStatus(bool& out) = 0;
    virtual RESULT setRequiredStatus(bool required) = 0;
    virtual RESULT requiredStatus(bool& out) = 0;
    // The icon component's icon, when it has one.
    virtual RESULT addItem(const std::wstring& text, IComponent* icon) = 0;
    virtual RESULT insertItem(int index, const std::wstring& text, IComponent* icon) = 0;
    virtual RESULT setItemText(int index, const std::wstring& text) = 0;
    virtual RESULT itemText(int index, std::wstring& out) = 0;
    // A negative index removes every item.
    virtual RESULT removeItem(int index) = 0;
    // Selects the first item of exactly that text; its index goes out (-1 when none: 0).
    virtual RESULT setCurrentText(const std::wstring& text, int& index) = 0;
    virtual RESULT showPopup() = 0;
};

}  // namespace kiv::gui
