#pragma once
// ComboBoxGroup<Base>: the IComboBox operations on the items, the selection, the edit text and
// the input marks of a class whose Qt widget is a QComboBox with setMark/hasMark (UiComboBox and
// the data-bound combo box); Base is its WidgetComponent. Each answers 0 without the Qt widget
// or for an index not below the item count.

#include <QIcon>
#include <QLineEdit>
#include <string>

#include "kiv.gui/container/pagecontainer.h"
#include "kiv.gui/input/inputmarks.h"
#include "kiv.gui/platform/text.h"

namespace kiv::gui {

template <class Base>
class ComboBoxGroup : public Base {
public:
    RESULT setMouseFocus() override { return RESULT_NONE; }

    RESULT count(int& out) override {
        return this->withUi([&](auto& ui) { out = ui.count(); });
    }
    RESULT setIconSize(int width, int height) override {
        return this->withUi([&](auto& ui) { ui.setIconSize(QSize(width, height)); });
    }
    RESULT iconSize(int& width, int& height) override {
        return this->withUi([&](auto& ui) {
            width = ui.iconSize().width();
            height = ui.iconSize().height();
        });
    }
    RESULT setMaxVisibleItems(int count) override {
        return this->withUi([&](auto& ui) { ui.setMaxVisibleItems(count); });
    }
    RESULT maxVisibleItems(int& out) override {
        return this->withUi([&](auto& ui) { out = ui.maxVisibleItems(); });
    }
    RESULT isEditable(bool& out) override {
        return this->withUi([&](auto& ui) { out = ui.isEditable(); });
    }
    // The edit text while editable, else the current item's.
    RESULT text(std::wstring& out) override {
        return this->withUi([&](auto& ui) {
            out = platform::toWide(ui.lineEdit() != nullptr ? ui.lineEdit()->text()
                                                            : ui.currentText());
        });
    }
    RESULT setCurrentIndex(int index) override {
        return this->withUi([&](auto& ui) { ui.setCurrentIndex(index); });
    }
    RESULT currentIndex(int& out) override {
        return this->withUi([&](auto& ui) { out = ui.currentIndex(); });
    }
    RESULT setErrorStatus(bool error) override {
        return this->withUi([&](auto& ui) { ui.setMark(kErrorMark, error); });
    }
    RESULT errorStatus(bool& out) override {
        return this->withUi([&](auto& ui) { out = ui.hasMark(kErrorMark); });
    }
    RESULT setRequiredStatus(bool required) override {
        return this->withUi([&](auto& ui) { ui.setMark(kRequiredMark, required); });
    }
    RESULT requiredStatus(bool& out) override {
        return this->withUi([&](auto& ui) { out = ui.hasMark(kRequiredMark); });
    }
    // Only an icon component's icon is taken.
    RESULT addItem(const std::wstring& text, IComponent* icon) override {
        return this->withUi(
            [&](auto& ui) { ui.insertItem(ui.count(), iconOf(icon), platform::fromWide(text)); });
    }
    RESULT setItemText(int index, const std::wstring& text) override {
        auto* ui = this->binder().ui();
        if (ui == nullptr || index < 0 || index >= ui->count()) return RESULT_NONE;
        ui->setItemText(index, platform::fromWide(text));
        return RESULT_OK;
    }
    RESULT itemText(int index, std::wstring& out) override {
        auto* ui = this->binder().ui();
        if (ui == nullptr || index < 0 || index >= ui->count()) return RESULT_NONE;
        out = platform::toWide(ui->itemText(index));
        return RESULT_OK;
    }
    // A negative index removes every item.
    RESULT removeItem(int index) override {
        auto* ui = this->binder().ui();
        if (ui == nullptr || index >= ui->count()) return RESULT_NONE;
        if (index < 0) {
            ui->clear();
        } else {
            ui->removeItem(index);
        }
        return RESULT_OK;
    }
    // The first item of exactly that text, letter case counting; -1 and 0 when none.
    RESULT setCurrentText(const std::wstring& text, int& index) override {
        auto* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        index = ui->findData(platform::fromWide(text), Qt::DisplayRole, Qt::MatchCaseSensitive);
        if (index < 0) return RESULT_NONE;
        ui->setCurrentIndex(index);
        return RESULT_OK;
    }
    RESULT showPopup() override {
        return this->withUi([&](auto& ui) { ui.showPopup(); });
    }
};

}  // namespace kiv::gui
