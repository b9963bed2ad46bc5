/*
 * Builds a context menu from a UI definition, shows it and waits until it closes. popupMenu finds
 * the named menu through the definition's resource, then orders its entries and filters them
 * against the visible actions before filling a UiMenu. A missing piece or an empty menu ends the
 * call with RESULT_NONE before anything is shown. declarePopupMenuService registers the function
 * with the bundle under the given id.
 */
#include "kiv.gui/popupmenuservice.h"

#include <QPointer>
#include <vector>

#include "kiv.gui/idefines.h"
#include "kiv.gui/iresource.h"
#include "kiv.gui/iuidefine.h"
#include "kiv.gui/menubuilders.h"
#include "kiv.gui/uimenu.h"
#include "kiv/component/actionmap.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

RESULT popupMenu(IComponent* parent, int x, int y, IComponent* uiDefine, const std::string& name) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    if (ui == nullptr) return RESULT_NONE;
    QWidget* parentWidget =
        parent != nullptr ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(parent->owner()))
                          : nullptr;
    IResource* resource = IResource::cast(ui->resource());
    IComponent* found = nullptr;
    if (resource == nullptr || resource->menuDefine(name, found) != RESULT_OK) return RESULT_NONE;
    IMenuDefine* define = IMenuDefine::cast(found);
    if (define == nullptr) return RESULT_NONE;
    ActionMap actions(true);
    std::vector<Action*> stored;
    ui->getActions(stored);
    for (Action* action : stored) {
        // The map gets copies, so the definition's own actions are not handed over. If none is
        // visible, the count test below ends the call.
        if (action->visible()) actions.add(action->id(), new Action(*action));
    }
    data::Record ordered;
    if (actions.count() == 0 || define->buildOrdered(ordered) != RESULT_OK) return RESULT_NONE;
    data::Record filtered;
    filterMenuDefine(ordered, actions, filtered);
    // Parentless, so that an action closing the parent window cannot delete it inside exec.
    QPointer<UiMenu> menu = new UiMenu(nullptr, resource);
    fillMenu(menu, filtered);
    if (menu->actions().isEmpty()) {
        delete menu;
        return RESULT_NONE;
    }
    QPoint at(x, y);
    // exec expects global coordinates: (10, 20) in a parent whose corner is at (100, 50) becomes
    // (110, 70). Without a parent, x and y are taken as global already.
    if (parentWidget != nullptr) at = parentWidget->mapToGlobal(at);
    menu->exec(at);
    delete menu;  // null when something deleted it during exec
    // The result of exec is not looked at, so a menu closed without a choice also counts as
    // success.
    return RESULT_OK;
}

void declarePopupMenuService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&popupMenu>(id, "@ZEkiv.IComponent !l !l @ZEkiv.gui.IUiDefine #B");
}

}  // namespace kiv::gui
