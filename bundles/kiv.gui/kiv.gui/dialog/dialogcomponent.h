#pragma once
// DialogComponent<Interface, UiX, Provider>: what the dialog and the template dialog do alike on
// their QDialog, and their one slot "dialogFeature" for a provider of the feature type
// `Provider`; the QDialog operations answer 0 while the Qt dialog does not exist.

#include <QLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "kiv.gui/dialog/dialogplugs.h"
#include "kiv.gui/platform/text.h"
#include "kiv.gui/widget/procedurecall.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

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

template <class Interface, class UiX, class Provider>
class DialogComponent : public kit::PlugsByTable<WidgetComponent<Interface, UiX>> {
public:
    DialogComponent() { this->plugs_.featureSlot(provider_); }

    // A handle of the feature type bound to no component.
    Provider dialogFeature() override { return Provider(); }
    bool plugDialogFeature(IComponent* provider) override { return provider_.plug(provider); }
    bool unplugDialogFeature() override { return provider_.unplug(); }
    // Tells the provider; 0 without the Qt dialog or a provider.
    RESULT onShow() override {
        IComponent* owner = provider_.feature().component();
        if (this->binder().ui() == nullptr || owner == nullptr) return RESULT_NONE;
        callWithoutArguments(owner, "onShow");
        return RESULT_OK;
    }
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

    FeaturePlugSlotS<Provider> provider_{kDialogFeatureSlot, this};
};

}  // namespace kiv::gui
