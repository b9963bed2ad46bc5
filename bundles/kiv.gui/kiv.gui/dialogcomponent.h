#pragma once
// DialogComponent<Interface, UiX>: what the dialog and the template dialog do alike on their
// QDialog; each answers 0 while the Qt dialog does not exist.

#include <QLayout>
#include <QWidget>
#include <string>

#include "kiv.gui/platform/text.h"
#include "kiv.gui/widgetcomponent.h"

namespace kiv::gui {

// Takes the area's layout down: the widgets it held (but `keep`) are hidden and taken out of
// the area, never deleted, since they belong to their own components.
inline void takeDownLayout(QWidget& area, QWidget* keep) {
    QLayout* old = area.layout();
    if (old == nullptr) return;
    while (QLayoutItem* item = old->takeAt(0)) {
        if (QWidget* previous = item->widget(); previous != nullptr && previous != keep) {
            previous->hide();
            previous->setParent(nullptr);
        }
        delete item;
    }
    delete old;
}

template <class Interface, class UiX>
class DialogComponent : public WidgetComponent<Interface, UiX> {
public:
    RESULT isSizeGripEnabled(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.isSizeGripEnabled(); });
    }
    RESULT setSizeGripEnabled(bool enabled) override {
        return this->withUi([&](UiX& ui) { ui.setSizeGripEnabled(enabled); });
    }
    RESULT result(int& out) override {
        return this->withUi([&](UiX& ui) { out = ui.result(); });
    }
    RESULT setResult(int result) override {
        return this->withUi([&](UiX& ui) { ui.setResult(result); });
    }
    RESULT setModal(bool modal) override {
        return this->withUi([&](UiX& ui) { ui.setModal(modal); });
    }
    // Modal in any way but non-modal.
    RESULT isModal(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.windowModality() != Qt::NonModal; });
    }
    RESULT exec(int& result) override {
        return this->withUi([&](UiX& ui) { result = ui.exec(); });
    }
    // The window title only; the label stays.
    RESULT setWindowTitle(const std::wstring& title) override {
        return this->withUi([&](UiX& ui) { ui.setWindowTitle(platform::fromWide(title)); });
    }

protected:
    // Closes with `close` (QDialog's accept or reject) when the provider's procedure lets it;
    // 0 without the Qt dialog.
    template <class Agrees>
    RESULT closeIf(Agrees agrees, void (QDialog::*close)()) {
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        if (!agrees()) return RESULT_OK;
        (ui->*close)();
        return RESULT_OK;
    }
};

}  // namespace kiv::gui
