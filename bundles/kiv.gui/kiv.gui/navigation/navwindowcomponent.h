#pragma once
// NavWindowComponent<Derived, Interface, UiX>: what the two navigation-style main-window
// components (Derived) share beyond MainWindowComponent: the task centre's signals and the
// language and navigation-style notifications, the window made by createWidget with Derived as
// its owner, the status-bar switch and the task slots, state and geometry under the kind's
// geometry key, flashing, and the run-later codes of a batch.

#include <cstddef>
#include <list>
#include <string>

#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/navwindowslots.h"
#include "kiv.gui/platform/windowsettings.h"
#include "kiv.gui/widget/widgetcore.h"
#include "kiv.gui/window/mainwindowcomponent.h"
#include "kiv.gui/window/mainwindowstatus.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

template <class Derived, class Interface, class UiX>
class NavWindowComponent : public MainWindowComponent<Interface, UiX> {
public:
    // kiv::gui::IWidget, where the window differs
    RESULT setIconId(const std::string& iconId) override {
        this->binder().setIconId(iconId);
        return RESULT_NONE;
    }
    RESULT createWidget(IComponent* parent) override {
        QWidget* parentWidget = this->core().parentWidgetFor(parent);
        UiX* ui = this->binder().ui();
        if (ui == nullptr) {
            this->binder().attach(new UiX(parentWidget, static_cast<Derived*>(this)));
        } else if (ui->parentWidget() != parentWidget) {
            ui->setParent(parentWidget, ui->windowFlags());
        }
        return this->binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
    }

    // The window interfaces' operations that are the same for both kinds.
    RESULT setSupportStatusBar(bool support) override {
        return this->withUi([&](UiX& ui) { ui.setStatusBarVisible(support); });
    }
    RESULT supportStatusBar(bool& out) override {
        return this->withUi([&](UiX& ui) { out = ui.ownStatusBar() != nullptr; });
    }
    RESULT saveState(const std::string& organization, const std::string& application,
                     const std::string& group, const std::string& key) override {
        return this->saveWindowState(organization, application, group, key);
    }
    RESULT restoreState(const std::string& organization, const std::string& application,
                        const std::string& group, const std::string& key) override {
        return this->restoreWindowState(organization, application, group, key);
    }
    RESULT saveGeometry(const std::string& organization, const std::string& application) override {
        return this->saveWindowGeometry(organization, application, geometryKey_);
    }
    RESULT restoreGeometry(const std::string& organization,
                           const std::string& application) override {
        return this->restoreWindowGeometry(organization, application, geometryKey_);
    }
    RESULT flash() override {
        if (UiX* ui = this->binder().ui()) platform::flashWindow(*ui);
        return RESULT_OK;
    }

    // Slots by name.
    RESULT onNavigationStyleChanged(const data::Record&) { return RESULT_OK; }
    RESULT onTaskAdded(const std::string& task) { return onTask(TaskEvent::Added, task); }
    RESULT onTaskRemoved(const std::string& task) { return onTask(TaskEvent::Removed, task); }
    RESULT onTaskChanged(const std::string& task) { return onTask(TaskEvent::Changed, task); }

protected:
    explicit NavWindowComponent(const char* geometryKey) : geometryKey_(geometryKey) {}

    // Once the component's runtime data exists.
    void connectNotifications() {
        connectTaskCentre(this);
        connectNotify(EventId(kLanguageChangedNotification, ""), this, "onLanguageChanged", false);
        connectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this,
                      "onNavigationStyleChanged", false);
    }
    void disconnectNotifications() {
        disconnectNotify(EventId(kLanguageChangedNotification, ""), this);
        disconnectNotify(EventId(kNavigationStyleChanged, kNavigationStyleChangedKey), this);
    }

    // Which codes below N the batch holds (numbers only, each once).
    template <std::size_t N>
    static void codesIn(const std::list<data::Variant>& items, bool (&seen)[N]) {
        for (const data::Variant& item : items) {
            unsigned code = 0;
            if (item.type() != type::TYPE_UINT32 && item.type() != type::TYPE_INT32) continue;
            if (item.get(code) && code < N) seen[code] = true;
        }
    }

private:
    // A new task shows the status bar first.
    RESULT onTask(TaskEvent event, const std::string& task) {
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_OK;
        if (event == TaskEvent::Added) ui->setStatusBarVisible(true);
        passTaskToStatusBar(ui->ownStatusBar(), event, task);
        return RESULT_OK;
    }

    const char* geometryKey_;
};

}  // namespace kiv::gui
