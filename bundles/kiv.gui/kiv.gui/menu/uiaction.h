#pragma once
// UiAction: ties one QAction of a menu or tool bar to one kiv::Action. It carries the action's
// label, icon, tool tip, enabled, checkable and checked state into the QAction, keeps them
// current, runs the action when the QAction is triggered and removes the QAction when the
// action's creator destroys the action. The QAction is its Qt parent: it lives as long as the
// QAction. Qt code holding only the QObject reaches the action with qobject_cast<kiv::Action*>
// (the cast name "kiv_action").

#include <QObject>

#include "kiv.gui/menu/actioncast.h"
#include "kiv/component/action.h"

class QAction;

namespace kiv {
class IComponent;
}

namespace kiv::gui {

// The menu or tool-bar entry that records a UiAction; whichever goes first unhooks the other.
class IUiActionShell {
public:
    // The entry forgets its UiAction.
    virtual void detachAction() = 0;

protected:
    ~IUiActionShell() = default;
};

class UiAction : public QObject, public kiv::Action {
    Q_OBJECT
    Q_INTERFACES(kiv::Action)

public:
    // `resource` (may be null) turns icon ids into icons through its "getIcon"; `shell` (may be
    // null) is told when this goes first.
    UiAction(QAction* qaction, const kiv::Action* source, IComponent* resource,
             IUiActionShell* shell);
    ~UiAction() override;

    QAction* qaction() const { return qaction_; }
    // The entry went first.
    void forgetShell() { shell_ = nullptr; }

    void onDestroy() override;
    void onLabelChanged(const std::wstring& label) override;
    void onIconIdChanged(const std::string& iconId) override;
    void onTooltipChanged(const std::wstring& tooltip) override;
    void onEnabledChanged(bool enabled) override;
    void onCheckedChanged(bool checked) override;
    void onCheckableChanged(bool checkable) override;

private Q_SLOTS:
    void onTriggered();
    void onTriggered(bool checked);

private:
    void syncFromAction();
    void applyIcon(const std::string& iconId);

    QAction* qaction_;
    IComponent* resource_;
    IUiActionShell* shell_;
};

}  // namespace kiv::gui
