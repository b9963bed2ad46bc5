#pragma once
// MainWindowComponent<Interface, UiX>: what the main-window component classes share over their
// Qt window UiX: the close handler slot "WidgetEventHandler" (getPlugs answers it whatever the
// case, install and uninstall need the exact name; an empty name unplugs) that the window asks
// before it closes, the window icon, the action's visible state taken from the window, a window
// restored maximized filling its screen once shown, and the IWidget operations a window does
// not support (size hints, mouse focus, pictures and design copies: 0).

#include <cstdint>
#include <string>
#include <vector>

#include <QIcon>
#include <QRect>
#include <QWindow>

#include "kiv.gui/platform/screen.h"
#include "kiv.gui/platform/windowsettings.h"
#include "kiv.gui/widget/widgetcomponent.h"
#include "kiv.gui/window/closeguard.h"
#include "kiv.gui/window/widgeteventhandler.h"
#include "kiv/kit/plugtable.h"

namespace kiv::gui {

template <class Interface, class UiX>
class MainWindowComponent : public kit::PlugsByTable<WidgetComponent<Interface, UiX>>,
                            public CloseGuard {
public:
    static constexpr const char* kEventHandlerSlot = kWidgetEventHandlerSlot;

    MainWindowComponent() { this->plugs_.featureSlot(eventHandler_); }

    // kiv::gui::IWidget
    RESULT actionHandle(unsigned long long& out) override {
        if (UiX* ui = this->binder().ui()) this->binder().setVisible(ui->isVisible());
        return this->core().actionHandle(out);
    }
    // Qt leaves room for a title bar above a window restored maximized; without a window
    // manager nothing maximizes it, so once shown it takes its screen's free area itself. The
    // platform window is moved, so the widget keeps its normal geometry for un-maximizing.
    RESULT show() override {
        const RESULT shown = this->core().show();
        UiX* ui = this->binder().ui();
        if (ui == nullptr || !ui->isMaximized()) return shown;
        QWindow* window = ui->windowHandle();
        const QRect available = platform::availableGeometryAt(ui->frameGeometry().center());
        if (window == nullptr || available.isEmpty()) return shown;
        if (!ui->frameGeometry().contains(available)) window->setGeometry(available);
        return shown;
    }
    RESULT setSizeHint(int, int) override { return RESULT_NONE; }
    RESULT sizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMinimumSizeHint(int, int) override { return RESULT_NONE; }
    RESULT minimumSizeHint(int&, int&) override { return RESULT_NONE; }
    RESULT setMouseFocus() override { return RESULT_NONE; }
    RESULT renderToImage(int, int, const data::Record&, IComponent*& image) override {
        image = nullptr;
        return RESULT_NONE;
    }
    RESULT createForUiDesign(int, int, const data::Record&, bool, int, IComponent*& widget,
                             bool&) override {
        widget = nullptr;
        return RESULT_NONE;
    }

    // The window interfaces' own operations that are the same for every kind.
    bool setWidgetEventHandler(IComponent* handler) override {
        eventHandler_.plug(handler);
        return true;
    }
    bool removeWidgetEventHandler() override {
        eventHandler_.detach();
        return true;
    }
    // The QIcon the icon component hands out; 3 even without the window.
    RESULT setWindowIcon(IComponent* icon) override {
        UiX* ui = this->binder().ui();
        const auto* shown =
            icon != nullptr ? reinterpret_cast<const QIcon*>(static_cast<uintptr_t>(icon->owner()))
                            : nullptr;
        if (ui != nullptr && shown != nullptr) ui->setWindowIcon(*shown);
        return RESULT_OK;
    }

    // kiv::gui::CloseGuard: false when the plugged event handler refuses the close.
    bool allowsClose() override { return eventHandlerAllowsClose(eventHandler_); }

protected:
    void detachEventHandler() { eventHandler_.detach(); }

    // The window's dock and tool-bar state (version 0) under group + "/" + key.
    RESULT saveWindowState(const std::string& organization, const std::string& application,
                           const std::string& group, const std::string& key) {
        return this->withUi([&](UiX& ui) {
            platform::WindowSettings(organization, application)
                .setValue(platform::stateKey(group, key), ui.QMainWindow::saveState(0));
        });
    }
    // 0 without the window or without a stored state.
    RESULT restoreWindowState(const std::string& organization, const std::string& application,
                              const std::string& group, const std::string& key) {
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        const QByteArray state = platform::WindowSettings(organization, application)
                                     .value(platform::stateKey(group, key));
        if (state.isEmpty()) return RESULT_NONE;
        ui->QMainWindow::restoreState(state, 0);
        return RESULT_OK;
    }
    RESULT saveWindowGeometry(const std::string& organization, const std::string& application,
                              const char* key) {
        return this->withUi([&](UiX& ui) {
            platform::WindowSettings(organization, application)
                .setValue(key, ui.QWidget::saveGeometry());
        });
    }
    // 0 without the window or without a stored geometry; the window is left as it is.
    RESULT restoreWindowGeometry(const std::string& organization, const std::string& application,
                                 const char* key) {
        UiX* ui = this->binder().ui();
        if (ui == nullptr) return RESULT_NONE;
        const QByteArray geometry = platform::WindowSettings(organization, application).value(key);
        if (geometry.isEmpty()) return RESULT_NONE;
        ui->QWidget::restoreGeometry(geometry);
        return RESULT_OK;
    }

private:
    FeaturePlugSlotS<feature::WidgetEventHandler> eventHandler_{kEventHandlerSlot, this};
};

}  // namespace kiv::gui
