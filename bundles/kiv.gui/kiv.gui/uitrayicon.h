#pragma once
// UiTrayIcon: the Qt tray icon of "kiv.gui.TrayIcon". It holds the context menu, the module it
// runs and the module's url; a double click shows the module's view, or, without a module,
// sends "kiv.common.signal.action.run" with the tray component's action handle.

#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <string>

#include "kiv.gui/binder.h"
#include "kiv.gui/features.h"


namespace kiv {
class Action;
}

namespace kiv::gui {

class UiTrayIcon : public QSystemTrayIcon, public Wrapper {
    Q_OBJECT

public:
    explicit UiTrayIcon(IComponent* owner);
    // Releases the module and lets the menu go.
    ~UiTrayIcon() override;

    // Rebuilds the context menu: the plugged definition's entries (none yet), then the exit
    // action; the menu is installed only when it has an entry.
    void refreshMenu(const kiv::Action* exitAction);
    QMenu* menu() const { return menu_; }

    const std::wstring& modulePath() const { return modulePath_; }
    // Loads the module at the url (the one loaded before is released).
    void setModule(const std::wstring& url);

    void forgetBinder() override;

public Q_SLOTS:
    void onActivated(QSystemTrayIcon::ActivationReason reason);

private:
    void releaseModule();

    IComponent* owner_;
    QPointer<QMenu> menu_;
    std::wstring modulePath_;
    common::feature::Module module_;
};

}  // namespace kiv::gui
