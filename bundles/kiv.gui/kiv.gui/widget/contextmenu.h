#pragma once
// ContextMenu: a menu built for one popup in its own "kiv.gui.UiDefine": sub-menus, actions
// (each a kiv::Action calling the owner's handler) and separators declared by path on the
// resource's root menu, popped up through the GUI bundle's menu service. clear() empties the
// definition and deletes the actions.

#include <QPoint>
#include <memory>
#include <string>
#include <vector>

#include "kiv/component/action.h"
#include "kivcommon/api.h"

namespace kiv {
class IComponent;
}

namespace kiv::gui {

class KIV_API ContextMenu {
public:
    ContextMenu() = default;
    ~ContextMenu();
    ContextMenu(const ContextMenu&) = delete;
    ContextMenu& operator=(const ContextMenu&) = delete;

    // The "kiv.gui.UiDefine", made on first use; null when it cannot be made.
    IComponent* uiDefine();
    // The root menu "" of the UI define's resource, made on first use; null without one.
    IComponent* rootMenu();
    // An action under the path ("" the root), running the owner's handler with itself.
    Action& addAction(const std::string& path, const std::string& id, const std::wstring& label,
                      IComponent* owner, const char* handler, const std::string& icon = {});
    // A created action of the caller's own class under the path, kept until clear().
    Action& addAction(const std::string& path, std::unique_ptr<Action> action);
    bool addSubMenu(const std::string& id, const std::wstring& title);
    bool addSeparator(const std::string& path, const std::string& id);
    const std::vector<std::unique_ptr<Action>>& actions() const { return actions_; }
    // Pops the menu up at a global position; false when the GUI bundle or the define is missing.
    bool popup(IComponent* parent, const QPoint& global);
    void clear();

private:
    IComponent* uiDefine_ = nullptr;
    std::vector<std::unique_ptr<Action>> actions_;
};

}  // namespace kiv::gui
