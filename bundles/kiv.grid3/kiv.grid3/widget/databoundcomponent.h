#pragma once
// DataBoundComponent<Interface, UiX, Mirrors>: what every data-bound component class shares on
// top of the GUI's widget component: the "DataView" plug slot with its plug hooks, the binding
// of its Qt widget (a UiX, which is also a G3::DBObject) to the plugged data view's DB view, and
// the teardown. With Mirrors, tool tip, enabled and visible changes also go into the widget's
// action; without, they act on the Qt widget only. Where the widget has a NoObjectLock, the
// enabled state goes through it and, while it holds, is answered as the component wants it.
//
// Slot names are compared without regard to case when plugs are listed and exactly when plugs
// are installed or removed. Teardown: the slot is emptied (its uninstall notice unbinds the
// widget), the widget forgets its owner, then the widget component's own teardown runs.

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "kiv.grid3/data/dataviewslot.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv/kit/plugtable.h"

namespace kiv::grid3 {

template <class Interface, class UiX, bool Mirrors = true>
class DataBoundComponent : public gui::WidgetComponent<Interface, UiX> {
public:
    DataBoundComponent() : dataView_(this) {
        plugs_.slot(
            dataView_, mvc3::IDataView::kInterfaceId,
            [this](IComponent* view) { bindDataView(view); },
            [this](IComponent*) { unbindDataView(); });
    }
    ~DataBoundComponent() override {
        dataView_.unplug();
        if (UiX* ui = this->binder().ui()) ui->setOwnerComponent(nullptr);
    }

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override {
        if (name == DataViewSlot::kName) return dataView_.component();
        return gui::WidgetComponent<Interface, UiX>::getPlug(name);
    }
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) override {
        return plugs_.getPlugs(name, out);
    }
    bool installPlugToSlot(const std::string& name, IComponent* plug) override {
        return plugs_.install(name, plug);
    }
    void uninstallPlugFromSlot(const std::string& name, IComponent* plug) override {
        plugs_.uninstall(name, plug);
    }
    void onInstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeInstall(name, plug);
    }
    void onUninstallPlug(const std::string& name, IComponent* plug) override {
        plugs_.routeUninstall(name, plug);
    }

    // The plug operations of every data-bound interface.
    bool installDataView(IComponent* view) override { return dataView_.plug(view); }
    bool uninstallDataView(IComponent*) override { return dataView_.unplug(); }

    // kiv::gui::IWidget
    RESULT createWidget(IComponent* parent) override {
        const RESULT made = gui::WidgetComponent<Interface, UiX>::createWidget(parent);
        if (UiX* ui = this->binder().ui()) ui->setOwnerComponent(this);
        return made;
    }
    RESULT setToolTip(const std::wstring& text) override {
        if constexpr (Mirrors) return this->core().setToolTip(text);
        return this->withUi([&](UiX& ui) { ui.setToolTip(QString::fromStdWString(text)); });
    }
    RESULT setEnabled(bool enabled) override {
        if constexpr (HasNoObjectLock<UiX>::value) {
            return this->withUi([&](UiX& ui) {
                if constexpr (Mirrors) this->binder().setEnabled(enabled);
                ui.noObjectLock().setEnabled(ui, enabled);
            });
        } else if constexpr (Mirrors) {
            return this->core().setEnabled(enabled);
        }
        return this->withUi([&](UiX& ui) { ui.setEnabled(enabled); });
    }
    // While the widget is disabled for want of an object, the state the component wants.
    RESULT isEnabled(bool& out) override {
        if constexpr (HasNoObjectLock<UiX>::value) {
            return this->withUi([&](UiX& ui) {
                const auto& lock = ui.noObjectLock();
                out = lock.holds() ? lock.wanted() : ui.isEnabled();
            });
        }
        return gui::WidgetComponent<Interface, UiX>::isEnabled(out);
    }
    RESULT setVisible(bool visible) override {
        if constexpr (Mirrors) return this->core().setVisible(visible);
        return this->withUi([&](UiX& ui) { ui.setVisible(visible); });
    }

protected:
    mvc3::IDataView* dataView() const { return dataView_.view(); }
    // For a class whose slot set lists this slot among its own.
    DataViewSlot& dataViewSlot() { return dataView_; }

    // The widget follows the DB view of the plugged data view; nothing without a widget.
    void bindDataView(IComponent* dataView) {
        if (UiX* ui = this->binder().ui()) ui->setDBView(dbViewOf(dataView));
    }
    void unbindDataView() {
        if (UiX* ui = this->binder().ui()) ui->setDBView(nullptr);
    }

private:
    // Whether the widget is disabled while its view shows no object (NoObjectLock).
    template <class T, class = void>
    struct HasNoObjectLock : std::false_type {};
    template <class T>
    struct HasNoObjectLock<T, std::void_t<decltype(std::declval<T&>().noObjectLock())>>
        : std::true_type {};

    DataViewSlot dataView_;
    kit::PlugTable plugs_;
};

}  // namespace kiv::grid3
