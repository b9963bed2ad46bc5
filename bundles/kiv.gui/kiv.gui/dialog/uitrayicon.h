#pragma once
// UiTrayIcon: the Qt tray icon of "kiv.gui.TrayIcon", with a default icon until an icon id
// sets one. It holds the context menu with the UI definition it is built from, the module it
// runs and the module's url; a double click shows the module's view, or, without a module,
// sends "kiv.common.signal.action.run" with the tray component's action handle.

#include <QPointer>
#include <QSystemTrayIcon>
#include <string>

#include "kiv.gui/features.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv.gui/widget/binder.h"

namespace kiv {
class Action;
}

namespace kiv::gui {

class UiTrayIcon : public QSystemTrayIcon, public Wrapper {
    Q_OBJECT

public:
    explicit UiTrayIcon(IComponent* owner);
    // Releases the module and its definition source and lets the menu go.
    ~UiTrayIcon() override;

    // Rebuilds the context menu from the definitions merged into its own source: the plugged
    // one (may be null) first, then the tray's own with the exit entry. The menu is installed
    // only when it has an entry.
    void refreshMenu(IComponent* plugged, IComponent* own);
    UiMenu* menu() const { return menu_; }

    const std::wstring& modulePath() const { return modulePath_; }
    // Loads the module at the url (the one loaded before is released).
    void setModule(const std::wstring& url);

    void forgetBinder() override;

public Q_SLOTS:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void releaseModule();

    IComponent* owner_;
    IComponent* source_;  // the "kiv.gui.UiDefine" the menu is built from
    QPointer<UiMenu> menu_;
    std::wstring modulePath_;
    common::feature::Module module_;
};

}  // namespace kiv::gui
