/*
 * Edits an enumeration value with a combo box whose items are added in the order of the
 * definition's choices, so an item's index is also the index of its choice. The items are filled
 * by init or, when the define came before the widget, by create. setValue selects the matching
 * item, and a pick comes back through onCurrentIndexChanged into value_. loading_ marks the
 * editor's own changes to the box.
 */
#include "kiv.mvc/cell/enumcomboboxeditorimpl.h"

#include <QComboBox>
#include <QString>

#include "kiv.gui/input/icombobox.h"

namespace kiv::mvc {

RESULT EnumComboBoxEditorImpl::init(const std::string& name, const data::Variant& value) {
    if (definition_.apply(name, value)) fillItems();
    return RESULT_OK;
}

void EnumComboBoxEditorImpl::fillItems() {
    auto* combo = gui::IComboBox::cast(comboBox_.component());
    if (combo == nullptr) return;
    // Qt can make the first item added to an empty box the current one and signal it; the flag
    // keeps that from overwriting value_.
    loading_ = true;
    combo->removeItem(-1);
    for (const EnumChoice& choice : definition_.choices()) combo->addItem(choice.label, nullptr);
    loading_ = false;
}

RESULT EnumComboBoxEditorImpl::create(IComponent* host, grid::RowHandle row,
                                      const std::string& field, IComponent* style,
                                      IComponent* parentWidget) {
    ReportingEditorBase::create(host, row, field, style, parentWidget);
    if (comboBox_.create(parentWidget, style)) fillItems();
    return RESULT_OK;
}

RESULT EnumComboBoxEditorImpl::connectWidget() {
    auto* combo = comboBox_.qtWidget<QComboBox>();
    if (combo == nullptr) return RESULT_OK;
    // Without this a repeated call would report each pick twice.
    QObject::disconnect(combo, nullptr, comboBox_.listener(), nullptr);
    // qOverload names the int version, because Qt 5 also has one that takes a text.
    QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), comboBox_.listener(),
                     [this](int index) { onCurrentIndexChanged(index); });
    QObject::connect(combo, &QComboBox::editTextChanged, comboBox_.listener(),
                     [this](const QString& text) { onEditTextChanged(text.toStdWString()); });
    return RESULT_OK;
}

RESULT EnumComboBoxEditorImpl::setValue(const std::string& name, const data::Variant& value) {
    if (name != "value") return RESULT_OK;
    auto* combo = gui::IComboBox::cast(comboBox_.component());
    value_ = value;
    // Stays -1 when no choice equals the value. The box then has no selection, but value_ keeps
    // what was given and getValue returns it.
    int selected = -1;
    const auto& choices = definition_.choices();
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (sameValue(choices[i].value, value)) {
            selected = static_cast<int>(i);
            break;
        }
    }
    if (combo != nullptr) {
        // Setting the index is no pick: nothing is reported.
        loading_ = true;
        // Passing through -1 makes the next call a real change even when that item was already
        // selected.
        combo->setCurrentIndex(-1);
        combo->setCurrentIndex(selected);
        loading_ = false;
    }
    return RESULT_OK;
}

RESULT EnumComboBoxEditorImpl::getValue(const std::string&, data::Variant& value) {
    value = value_;
    return RESULT_OK;
}

RESULT EnumComboBoxEditorImpl::onCurrentIndexChanged(int index) {
    const auto& choices = definition_.choices();
    // Tested ahead of loading_, so the -1 Qt sends for no selection answers RESULT_NONE and leaves
    // value_ alone.
    if (index < 0 || static_cast<std::size_t>(index) >= choices.size()) return RESULT_NONE;
    if (loading_) return RESULT_OK;
    value_ = choices[static_cast<std::size_t>(index)].value;
    return tellHandler("onEditorDataChanged");
}

RESULT EnumComboBoxEditorImpl::mouseReleaseEvent(const MouseInfo*) {
    return showPopup(true);
}

RESULT EnumComboBoxEditorImpl::showPopup(bool show) {
    auto* combo = gui::IComboBox::cast(comboBox_.component());
    // Only opening is handled: a call with false does nothing and answers RESULT_OK.
    if (show && combo != nullptr) combo->showPopup();
    return RESULT_OK;
}

RESULT EnumComboBoxEditorImpl::draw(const DrawContext* context) {
    // The result of place is dropped, so a draw without a widget still answers RESULT_OK.
    comboBox_.place(context);
    return RESULT_OK;
}

}  // namespace kiv::mvc
