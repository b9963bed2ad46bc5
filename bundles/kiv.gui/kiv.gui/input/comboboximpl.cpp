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
        binder().setLabel(label);
    });
}

RESULT ComboBoxImpl::label(std::wstring& out) {
    return withUi([&](UiComboBox& ui) { out = platform::toWide(ui.currentText()); });
}

RESULT ComboBoxImpl::count(int& out) {
    return withUi([&](UiComboBox& ui) { out = ui.count(); });
}

// Without a Qt widget the kind is dropped, but the answer is 3.
RESULT ComboBoxImpl::setKeyboard(int kind) {
    if (UiComboBox* ui = binder().ui()) ui->setKeyboard(kind);
    return RESULT_OK;
}

RESULT ComboBoxImpl::keyboard(int& out) {
    return withUi([&](UiComboBox& ui) { out = ui.keyboard(); });
}

RESULT ComboBoxImpl::setIconSize(int width, int height) {
    return withUi([&](UiComboBox& ui) { ui.setIconSize(QSize(width, height)); });
}

RESULT ComboBoxImpl::iconSize(int& width, int& height) {
    return withUi([&](UiComboBox& ui) {
        width = ui.iconSize().width();
        height = ui.iconSize().height();
    });
}

RESULT ComboBoxImpl::setMaxVisibleItems(int count) {
    return withUi([&](UiComboBox& ui) { ui.setMaxVisibleItems(count); });
}

RESULT ComboBoxImpl::maxVisibleItems(int& out) {
    return withUi([&](UiComboBox& ui) { out = ui.maxVisibleItems(); });
}

RESULT ComboBoxImpl::setEditable(bool editable) {
    return withUi([&](UiComboBox& ui) { ui.makeEditable(editable); });
}

RESULT ComboBoxImpl::isEditable(bool& out) {
    return withUi([&](UiComboBox& ui) { out = ui.isEditable(); });
}

// A box that is not editable selects the item of that text; no such item: 0.
RESULT ComboBoxImpl::setText(const std::wstring& text) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (QLineEdit* edit = ui->lineEdit()) {
        edit->setText(platform::fromWide(text));
        return RESULT_OK;
    }
    int index = -1;
    return setCurrentText(text, index);
}

RESULT ComboBoxImpl::text(std::wstring& out) {
    return withUi([&](UiComboBox& ui) {
        out = platform::toWide(ui.lineEdit() != nullptr ? ui.lineEdit()->text() : ui.currentText());
    });
}

RESULT ComboBoxImpl::setCurrentIndex(int index) {
    return withUi([&](UiComboBox& ui) { ui.setCurrentIndex(index); });
}

RESULT ComboBoxImpl::currentIndex(int& out) {
    return withUi([&](UiComboBox& ui) { out = ui.currentIndex(); });
}

RESULT ComboBoxImpl::setErrorStatus(bool error) {
    return withUi([&](UiComboBox& ui) { ui.setMark(kErrorMark, error); });
}

RESULT ComboBoxImpl::errorStatus(bool& out) {
    return withUi([&](UiComboBox& ui) { out = ui.hasMark(kErrorMark); });
}

RESULT ComboBoxImpl::setRequiredStatus(bool required) {
    return withUi([&](UiComboBox& ui) { ui.setMark(kRequiredMark, required); });
}

RESULT ComboBoxImpl::requiredStatus(bool& out) {
    return withUi([&](UiComboBox& ui) { out = ui.hasMark(kRequiredMark); });
}

RESULT ComboBoxImpl::addItem(const std::wstring& text, IComponent* icon) {
    return withUi(
        [&](UiComboBox& ui) { ui.insertItem(ui.count(), iconOf(icon), platform::fromWide(text)); });
}

RESULT ComboBoxImpl::insertItem(int index, const std::wstring& text, IComponent* icon) {
    return withUi(
        [&](UiComboBox& ui) { ui.insertItem(index, iconOf(icon), platform::fromWide(text)); });
}

RESULT ComboBoxImpl::setItemText(int index, const std::wstring& text) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr || index < 0 || index >= ui->count()) return RESULT_NONE;
    ui->setItemText(index, platform::fromWide(text));
    return RESULT_OK;
}

RESULT ComboBoxImpl::itemText(int index, std::wstring& out) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr || index < 0 || index >= ui->count()) return RESULT_NONE;
    out = platform::toWide(ui->itemText(index));
    return RESULT_OK;
}

RESULT ComboBoxImpl::removeItem(int index) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr || index >= ui->count()) return RESULT_NONE;
    if (index < 0) {
        ui->clear();
    } else {
        ui->removeItem(index);
    }
    return RESULT_OK;
}

RESULT ComboBoxImpl::setCurrentText(const std::wstring& text, int& index) {
    UiComboBox* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    index = ui->findData(platform::fromWide(text), Qt::DisplayRole, Qt::MatchCaseSensitive);
    if (index < 0) return RESULT_NONE;
    ui->setCurrentIndex(index);
    return RESULT_OK;
}

RESULT ComboBoxImpl::showPopup() {
    return withUi([&](UiComboBox& ui) { ui.showPopup(); });
}

}  // namespace kiv::gui
