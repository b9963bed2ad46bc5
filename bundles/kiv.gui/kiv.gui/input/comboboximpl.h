#pragma once
// ComboBoxImpl ("kiv.gui.ComboBox"): the combo box component over a UiComboBox, made at
// construction.

#include "kiv.gui/input/icombobox.h"
#include "kiv.gui/input/uicombobox.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ComboBoxImpl : public WidgetComponent<IComboBox, UiComboBox> {
public:
    ComboBoxImpl(MetaObject* meta, IComponent* parent);

    // The edit text (shown only while editable) and the action's label.
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;
    RESULT setMouseFocus() override { return RESULT_NONE; }

    RESULT count(int& out) override;
    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setIconSize(int width, int height) override;
    RESULT iconSize(int& width, int& height) override;
    RESULT setMaxVisibleItems(int count) override;
    RESULT maxVisibleItems(int& out) override;
    RESULT setEditable(bool editable) override;
    RESULT isEditable(bool& out) override;
    RESULT setText(const std::wstring& text) override;
    RESULT text(std::wstring& out) override;
    RESULT setCurrentIndex(int index) override;
    RESULT currentIndex(int& out) override;
    RESULT setErrorStatus(bool error) override;
    RESULT errorStatus(bool& out) override;
    RESULT setRequiredStatus(bool required) override;
    RESULT requiredStatus(bool& out) override;
    RESULT addItem(const std::wstring& text, IComponent* icon) override;
    RESULT insertItem(int index, const std::wstring& text, IComponent* icon) override;
    RESULT setItemText(int index, const std::wstring& text) override;
    RESULT itemText(int index, std::wstring& out) override;
    RESULT removeItem(int index) override;
    RESULT setCurrentText(const std::wstring& text, int& index) override;
    RESULT showPopup() override;
};

}  // namespace kiv::gui
