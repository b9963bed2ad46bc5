/*
 * Declares a cell editor that ties an enumeration's definition and the current value to one combo
 * box widget. The definition decides whether the editor is ready, and the grid is handed the combo
 * box's own component. Changes of the list index arrive in a slot of their own, while the Return
 * key goes through the base's nextOnReturn.
 */
#pragma once
// EnumComboBoxEditorImpl ("kiv.mvc.EnumComboBoxEditor"): an enumeration's choices in a
// "kiv.gui.ComboBox" over the cell; picking an entry makes its value the editor's.

#include <string>

#include "kiv.mvc/cell/cellbases.h"
#include "kiv.mvc/cell/cellwidget.h"
#include "kiv.mvc/cell/enumchoice.h"
#include "kiv.mvc/icells.h"
#include "kiv/data/variant.h"

namespace kiv::mvc {

class EnumComboBoxEditorImpl : public ReportingEditorBase<IEnumComboBoxEditor> {
public:
    EnumComboBoxEditorImpl() : comboBox_("kiv.gui.ComboBox") {}

    // Readiness rests on the definition alone; the value may still be unset.
    bool isReady() override { return definition_.defined(); }
    IComponent* widget() override { return comboBox_.component(); }
    RESULT init(const std::string& name, const data::Variant& value) override;
    RESULT setValue(const std::string& name, const data::Variant& value) override;
    RESULT getValue(const std::string& name, data::Variant& value) override;
    RESULT create(IComponent* host, grid::RowHandle row, const std::string& field,
                  IComponent* style, IComponent* parentWidget) override;
    RESULT connectWidget() override;
    RESULT mouseReleaseEvent(const MouseInfo* event) override;
    RESULT keyPressEvent(const KeyInfo* key) override { return nextOnReturn(key); }
    RESULT showPopup(bool show) override;
    RESULT draw(const DrawContext* context) override;
    // The component passed in is ignored, so opening takes the same path as showPopup(true).
    RESULT openPopup(IComponent*) override { return showPopup(true); }
    RESULT onCurrentIndexChanged(int index) override;
    // Typed text is accepted and dropped; this slot leaves value_ as it was.
    RESULT onEditTextChanged(const std::wstring&) override { return RESULT_OK; }

private:
    void fillItems();

    data::Variant value_;
    EnumDefinition definition_;
    CellWidget comboBox_;
    bool loading_ = false;  // items and values given are no pick
};

}  // namespace kiv::mvc
