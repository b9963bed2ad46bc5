#pragma once
// UiMenu: a QMenu built from a filtered menu record. It remembers one entry per item it built,
// so that clearing or deleting it never leaves an action bridge pointing at a gone entry.

#include <QMenu>
#include <memory>
#include <vector>

#include "kiv.gui/menu/uiaction.h"
#include "kiv.gui/widget/binder.h"
#include "kiv.gui/widget/sizehinted.h"
#include "kiv/component/component.h"

namespace kiv::gui {

class UiMenu : public SizeHinted<QMenu>, public Wrapper {
    Q_OBJECT
    Q_INTERFACES(kiv::gui::Wrapper)

public:
    // One built item: an action (its bridge), a sub-menu or a separator.
    class ActionData : public IUiActionShell {
    public:
        ActionData(UiAction* bridge, UiMenu* menu, QAction* entry)
            : action(bridge), subMenu(menu), qaction(entry) {}
        void detachAction() override { action = nullptr; }

        UiAction* action;
        UiMenu* subMenu;
        QAction* qaction;
    };

    // `resource` (may be null) resolves the icons of the menu's actions.
    explicit UiMenu(QWidget* parent, IComponent* resource = nullptr);
    ~UiMenu() override;

    // Removes every item; sub-menu widgets stay children of the menu.
    void clearItems();

    IComponent* resource() const { return resource_.component(); }
    // Replaces the resource; not owned.
    void setResource(IComponent* resource);
    const std::vector<std::unique_ptr<ActionData>>& items() const { return items_; }
    std::vector<std::unique_ptr<ActionData>>& items() { return items_; }
    void addItem(std::unique_ptr<ActionData> item) { items_.push_back(std::move(item)); }

private:
    std::vector<std::unique_ptr<ActionData>> items_;
    Component resource_;
};

}  // namespace kiv::gui
