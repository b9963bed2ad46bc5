#pragma once
// ComboBoxImpl ("kiv.gui.ComboBox"): the combo box component over a UiComboBox, made at
// construction.

#include "kiv.gui/input/comboboxgroup.h"
#include "kiv.gui/input/icombobox.h"
#include "kiv.gui/input/uicombobox.h"
#include "kiv.gui/widget/widgetcomponent.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class ComboBoxImpl : public ComboBoxGroup<WidgetComponent<IComboBox, UiComboBox>> {
public:
    ComboBoxImpl(MetaObject* meta, IComponent* parent);

    // The edit text (shown only while editable) and the action's label.
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override;

    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setEditable(bool editable) override;
    RESULT setText(const std::wstring& text) override;
    RESULT insertItem(int index, const std::wstring& text, IComponent* icon) override;
};

}  // namespace kiv::gui
