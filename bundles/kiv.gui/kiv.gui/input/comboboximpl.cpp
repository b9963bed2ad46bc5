/*
 * Adds to the shared combo box operations those that depend on the edit field, the keyboard kind
 * or an insert position. Whether the box is editable decides where text goes: into the line edit,
 * or into a choice among the items.
 */
#include "kiv.gui/input/comboboximpl.h"

#include <QIcon>
#include <QLineEdit>

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/platform/text.h"

namespace kiv::gui {

ComboBoxImpl::ComboBoxImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT ComboBoxImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiComboBox& ui) {
        ui.setEditText(platform::fromWide(label));
        // Stored even when the box is not editable and Qt ignores setEditText. label() then still
        // answers the current item's text, not this one.
        binder().setLabel(label);
    });
}

RESULT ComboBoxImpl::label(std::wstring& out) {
    return withUi([&](UiComboBox& ui) { out = platform::toWide(ui.currentText()); });
}

// Without a Qt widget the kind is dropped, but the answer is 3.
RESULT ComboBoxImpl::setKeyboard(int kind) {
    if (UiComboBox* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT ComboBoxImpl::keyboard(int& out) {
    return withUi([&](UiComboBox& ui) { out = ui.keyboard(); });
}

RESULT ComboBoxImpl::setEditable(bool editable) {
    return withUi([&](UiComboBox& ui) { ui.makeEditable(editable); });
}

// A box that is not editable selects the item of that text; no such item: 0.
RESULT ComboBoxImpl::setText(const std::wstring& text) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // lineEdit() is null while the box is not editable.
    if (QLineEdit* edit = ui->lineEdit()) {
        edit->setText(platform::fromWide(text));
        return RESULT_OK;
    }
    // Only setCurrentText's answer matters here; the found index is dropped.
    int index = -1;
    return setCurrentText(text, index);
}

// Qt takes positions outside the list: with 3 items, index 9 appends a fourth and -1 inserts at
// the front.
RESULT ComboBoxImpl::insertItem(int index, const std::wstring& text, IComponent* icon) {
    return withUi(
        [&](UiComboBox& ui) { ui.insertItem(index, iconOf(icon), platform::fromWide(text)); });
}

}  // namespace kiv::gui
