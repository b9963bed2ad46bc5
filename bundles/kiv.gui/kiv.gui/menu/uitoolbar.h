#pragma once
// UiToolBar: a QToolBar built from a tool-bar define of its resource; UiToolButton: a menu
// button that remembers the item chosen last and runs it when clicked.

#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <memory>
#include <vector>

#include "kiv.gui/menu/uiaction.h"
#include "kiv/component/action.h"
#include "kiv/component/component.h"

namespace kiv::gui {

class UiMenu;

class UiToolBar : public QToolBar {
    Q_OBJECT

public:
    class ActionData : public IUiActionShell {
    public:
        void detachAction() override { action = nullptr; }

        UiAction* action = nullptr;
        UiMenu* subMenu = nullptr;
        QPointer<QAction> qaction;  // gone when its action's creator destroyed the action
        Component component;        // the widget component shown by the item, not owned
    };

    UiToolBar(const QString& title, QWidget* parent);
    ~UiToolBar() override;

    // The resource holding the defines; not owned.
    void setResource(IComponent* resource);
    IComponent* resource() const { return resource_.component(); }
    bool optionsApplied() const { return optionsApplied_; }
    void setOptionsApplied() { optionsApplied_ = true; }

    void clearItems();
    void addItem(std::unique_ptr<ActionData> item) { items_.push_back(std::move(item)); }
    std::vector<std::unique_ptr<ActionData>>& items() { return items_; }

private:
    Component resource_;
    bool optionsApplied_ = false;
    std::vector<std::unique_ptr<ActionData>> items_;
};

class UiToolButton : public QToolButton {
    Q_OBJECT

public:
    // `own` (may be null) is the action the button stands for; its record keeps the id of the
    // item chosen last ("currentAction").
    UiToolButton(QWidget* parent, const QString& text, UiMenu* menu,
                 QToolButton::ToolButtonPopupMode mode, kiv::Action* own);

    const kiv::Action& current() const { return current_; }

public Q_SLOTS:
    void onTriggered(QAction* action);
    void onThisTriggered(QAction* action);
    void onClicked(bool checked);
    void onClicked();

private:
    void makeCurrent(QAction* action);

    kiv::Action current_;
    kiv::Action ownAction_;
};

}  // namespace kiv::gui
