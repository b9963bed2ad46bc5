#pragma once
// DBComboBoxImpl: the data-bound combo box; its Qt widget is a UiDbComboBox, made with the
// component. Label sets the edit text (while editable) and the action's label and reads the
// current text; IconId goes to the action only and answers 0; setMouseFocus answers 0; tool
// tip, enabled and visible go into the action too. insertItem does nothing.

#include <string>

#include "kiv.grid3/editingnotices.h"
#include "kiv.grid3/idbcombobox.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.grid3/widget/uidbcombobox.h"
#include "kiv.gui/input/comboboxgroup.h"

namespace kiv {
class MetaObject;
}

namespace kiv::grid3 {

class DBComboBoxImpl
    : public EditingNotices<gui::ComboBoxGroup<DataBoundComponent<IDBComboBox, UiDbComboBox>>> {
public:
    DBComboBoxImpl(MetaObject* meta, IComponent* parent);
    ~DBComboBoxImpl() override;

    // kiv::gui::IWidget
    RESULT setLabel(const std::wstring& label) override;
    RESULT label(std::wstring& out) override { return text(out); }
    RESULT setIconId(const std::string& iconId) override;

    // kiv::gui::IComboBox
    RESULT setKeyboard(int kind) override;
    RESULT keyboard(int& out) override;
    RESULT setEditable(bool editable) override;
    RESULT setText(const std::wstring& text) override;
    RESULT insertItem(int, const std::wstring&, IComponent*) override { return RESULT_OK; }

    // kiv::grid3::IDBComboBox
    RESULT fieldName(std::wstring& out) override;
    RESULT setFieldName(const std::wstring& name) override;
    RESULT readOnly(bool& out) override;
    RESULT setReadOnly(bool readOnly) override;

private:
    // Kept also without a Qt widget.
    int keyboard_ = 0;
};

}  // namespace kiv::grid3
