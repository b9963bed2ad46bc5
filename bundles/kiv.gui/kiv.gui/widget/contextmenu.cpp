/*
 * Builds a context menu by calling procedures of a "kiv.gui.UiDefine" component and shows it
 * through the bundle's pop-up service. The component is created on first use; entries are placed
 * in its root menu, and actions are also registered with the component itself. The Action objects
 * belong to this class.
 */
#include "kiv.gui/widget/contextmenu.h"

#include "kiv.gui/designersignals.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"

namespace kiv::gui {

ContextMenu::~ContextMenu() {
    // clear still calls into the definition, so it must run before the release.
    clear();
    if (uiDefine_ != nullptr) uiDefine_->release();
}

IComponent* ContextMenu::uiDefine() {
    if (uiDefine_ == nullptr) uiDefine_ = createComponent(std::string("kiv.gui.UiDefine"), nullptr);
    return uiDefine_;
}

IComponent* ContextMenu::rootMenu() {
    IComponent* resource = resourceOf(uiDefine());
    IComponent* menu = nullptr;
    std::string name;
    // An existing root menu is reused, so repeated calls add to the same menu; one is created only
    // when none is found.
    if (callProcedure(resource, "menuDefine", name, menu) == RESULT_OK && menu != nullptr) {
        return menu;
    }
    if (callProcedure(resource, "createMenuDefine", name, menu) != RESULT_OK) return nullptr;
    return menu;
}

Action& ContextMenu::addAction(const std::string& path, const std::string& id,
                               const std::wstring& label, IComponent* owner, const char* handler,
                               const std::string& icon) {
    auto action = std::make_unique<Action>();
    action->create(id, label, owner, handler);
    if (!icon.empty()) action->setIconId(icon);
    return addAction(path, std::move(action));
}

Action& ContextMenu::addAction(const std::string& path, std::unique_ptr<Action> made) {
    // The vector holds pointers, so the returned reference survives later additions, but it ends
    // with clear().
    actions_.push_back(std::move(made));
    Action& action = *actions_.back();
    std::string parent = path;
    std::string itemId = action.id();
    callProcedure(rootMenu(), "appendAction", parent, itemId);
    Action* registered = &action;
    callProcedure(uiDefine(), "addAction", registered);
    return action;
}

bool ContextMenu::addSubMenu(const std::string& id, const std::wstring& title) {
    std::string path = id;
    std::wstring text = title;
    return callProcedure(rootMenu(), "appendMenu", path, text) == RESULT_OK;
}

bool ContextMenu::addSeparator(const std::string& path, const std::string& id) {
    std::string parent = path;
    std::string itemId = id;
    return callProcedure(rootMenu(), "appendSeparator", parent, itemId) == RESULT_OK;
}

bool ContextMenu::popup(IComponent* parent, const QPoint& global) {
    kiv_bundle* bundle = kiv_bundle_get("kiv.gui");
    // With no definition made yet there is nothing to show, and popup does not create one.
    if (bundle == nullptr || uiDefine_ == nullptr) return false;
    IComponent* at = parent;
    int x = global.x();
    int y = global.y();
    IComponent* define = uiDefine_;
    std::string name;
    // The arguments are addresses of the locals above, which must stay alive until the service
    // call returns.
    ProcArgs args;
    args.push(&at);
    args.push(&x);
    args.push(&y);
    args.push(&define);
    args.push(&name);
    return kiv_bundle_call_service(bundle, "kiv.gui.service.Menu.popup", args.data()) == RESULT_OK;
}

void ContextMenu::clear() {
    // The definition drops its actions and menus before the Action objects are destroyed below.
    if (uiDefine_ != nullptr) {
        callProcedure(uiDefine_, "clearActions");
        callProcedure(resourceOf(uiDefine_), "clearMenuDefines");
    }
    for (auto& action : actions_) action->destroy();
    actions_.clear();
}

}  // namespace kiv::gui
