/*
 * Passes the combo box component's calls on to its UiDbComboBox. The constructor fills the
 * run-time data first and then creates the widget; text, field name and flags live in that widget
 * and are reached through withUi, while the icon goes to the binder and the keyboard kind is also
 * kept here.
 */
#include "kiv.grid3/widget/dbcomboboximpl.h"

#include <QLineEdit>

#include "kiv.gui/platform/text.h"

namespace kiv::grid3 {

DBComboBoxImpl::DBComboBoxImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBComboBoxImpl::~DBComboBoxImpl() = default;

RESULT DBComboBoxImpl::setLabel(const std::wstring& label) {
    return withUi([&](UiDbComboBox& ui) {
        // Without a line edit, as on a combo box that is not editable, the text is skipped but the
        // binder still takes the label.
        if (ui.lineEdit() != nullptr) ui.lineEdit()->setText(gui::platform::fromWide(label));
        binder().setLabel(label);
    });
}

RESULT DBComboBoxImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_NONE;
}

RESULT DBComboBoxImpl::setKeyboard(int kind) {
    // Stored before the widget is looked up, so keyboard() reads it back without one.
    keyboard_ = kind;
    if (UiDbComboBox* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT DBComboBoxImpl::keyboard(int& out) {
    out = keyboard_;
    return RESULT_OK;
}

RESULT DBComboBoxImpl::setEditable(bool editable) {
    return withUi([&](UiDbComboBox& ui) { ui.setEditMode(editable); });
}

RESULT DBComboBoxImpl::setText(const std::wstring& text) {
    return withUi([&](UiDbComboBox& ui) {
        if (ui.lineEdit() != nullptr) ui.lineEdit()->setText(gui::platform::fromWide(text));
    });
}

RESULT DBComboBoxImpl::fieldName(std::wstring& out) {
    return withUi([&](UiDbComboBox& ui) { out = ui.fieldName(); });
}

RESULT DBComboBoxImpl::setFieldName(const std::wstring& name) {
    return withUi([&](UiDbComboBox& ui) { ui.setFieldName(name); });
}

RESULT DBComboBoxImpl::readOnly(bool& out) {
    return withUi([&](UiDbComboBox& ui) { out = ui.readOnlyFlag(); });
}

RESULT DBComboBoxImpl::setReadOnly(bool readOnly) {
    return withUi([&](UiDbComboBox& ui) { ui.setReadOnlyFlag(readOnly); });
}

}  // namespace kiv::grid3
