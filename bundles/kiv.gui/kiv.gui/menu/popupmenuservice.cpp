/*
 * Builds a context menu from a UI definition and runs it modally. popupMenu looks up the named
 * menu define in the definition's resource, has fillMenuFromDefine turn it and the visible actions
 * into items, and then blocks in exec until the menu closes. An attempt that yields no items ends
 * before anything is shown.
 */
#include "kiv.gui/menu/popupmenuservice.h"

#include <QPointer>
#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/menubuilders.h"
#include "kiv.gui/menu/uimenu.h"
#include "kiv/component/actionmap.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

bool fillMenuFromDefine(UiMenu* menu, IComponent* uiDefine, IComponent* menuDefine) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    IMenuDefine* define = IMenuDefine::cast(menuDefine);
    if (menu == nullptr || ui == nullptr || define == nullptr) return false;
    ActionMap actions(true);
    std::vector<Action*> stored;
    ui->getActions(stored);
    for (Action* action : stored) {
        // The map gets heap copies rather than the actions the definition stores.
        if (action->visible()) actions.add(action->id(), new Action(*action));
    }
    data::Record ordered;
    // Checked before clearItems, so on these failures the menu keeps the items it had.
    if (actions.count() == 0 || define->buildOrdered(ordered) != RESULT_OK) return false;
    menu->clearItems();
    data::Record filtered;
    filterMenuDefine(ordered, actions, filtered);
    fillMenu(menu, filtered);
    // Can be false although the old items are already gone, when filtering leaves nothing to add.
    return !menu->actions().isEmpty();
}

RESULT popupMenu(IComponent* parent, int x, int y, IComponent* uiDefine, const std::string& name) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    if (ui == nullptr) return RESULT_NONE;
    QWidget* parentWidget =
        parent != nullptr ? reinterpret_cast<QWidget*>(static_cast<uintptr_t>(parent->owner()))
                          : nullptr;
    IResource* resource = IResource::cast(ui->resource());
    IComponent* define = nullptr;
    if (resource == nullptr || resource->menuDefine(name, define) != RESULT_OK) return RESULT_NONE;
    // Parentless, so that an action closing the parent window cannot delete it inside exec.
    QPointer<UiMenu> menu = new UiMenu(nullptr, resource);
    if (!fillMenuFromDefine(menu, uiDefine, define)) {
        delete menu;
        return RESULT_NONE;
    }
    QPoint at(x, y);
    // With the widget's corner at global (200, 100), the local point (10, 20) becomes (210, 120).
    if (parentWidget != nullptr) at = parentWidget->mapToGlobal(at);
    menu->exec(at);
    delete menu;  // null when something deleted it during exec
    return RESULT_OK;
}

void declarePopupMenuService(kit::BundleBuilder& bundle, const char* id) {
    bundle.service<&popupMenu>(id, "@ZEkiv.IComponent !l !l @ZEkiv.gui.IUiDefine #B");
}

}  // namespace kiv::gui
