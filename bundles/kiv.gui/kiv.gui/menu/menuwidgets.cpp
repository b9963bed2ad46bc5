/*
 * Wraps the menu bar and menu widgets as components. The menu bar makes its widget on construction
 * and keeps a set of actions by id. The menu makes its widget on the first popup or load, then
 * finds a menu define through the UI definition's resource and has the widget filled from it.
 */
#include "kiv.gui/menu/menuwidgets.h"

#include <QPointer>
#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/menu/popupmenuservice.h"

namespace kiv::gui {

// --- MenuBarImpl

MenuBarImpl::MenuBarImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

RESULT MenuBarImpl::addAction(Action* action) {
    if (action == nullptr || actions_.find(action->id()) != nullptr) return RESULT_NONE;
    // Stores a copy, so the caller's action remains its own and later changes to it do not reach
    // the held one. Removal goes by id, so another Action object with the same id removes it.
    actions_.add(action->id(), new Action(*action));
    return RESULT_OK;
}

RESULT MenuBarImpl::removeAction(Action* action) {
    if (action == nullptr) return RESULT_NONE;
    return actions_.remove(action->id()) ? RESULT_OK : RESULT_NONE;
}

RESULT MenuBarImpl::clearActions() {
    actions_.clear();
    return RESULT_OK;
}

// --- MenuImpl

MenuImpl::MenuImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
}

bool MenuImpl::fillFrom(IComponent* uiDefine, IComponent* menuDefine) {
    return fillMenuFromDefine(binder().ui(), uiDefine, menuDefine);
}

RESULT MenuImpl::popup(int x, int y, const std::string& menuName, IComponent* uiDefine) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    if (ui == nullptr) return RESULT_NONE;
    // The constructor leaves the widget unmade; a later call reuses it.
    if (binder().ui() == nullptr) create(nullptr);
    UiMenu* menu = binder().ui();
    if (menu == nullptr) return RESULT_NONE;
    IResource* resource = IResource::cast(ui->resource());
    menu->setResource(resource);
    QWidget* parent = menu->parentWidget();
    IComponent* define = nullptr;
    // The coordinates are relative to the parent widget, so a menu without one cannot be shown.
    // The resource has already been set on the menu by then, even if this fails.
    if (parent == nullptr || resource == nullptr ||
        resource->menuDefine(menuName, define) != RESULT_OK) {
        return RESULT_NONE;
    }
    if (!fillFrom(uiDefine, define)) return RESULT_NONE;
    QPointer<UiMenu> shown = menu;
    // Blocks until the menu closes, with handlers running meanwhile. Only a constant is returned
    // afterwards, so nothing here relies on the menu or this component still being there.
    shown->exec(parent->mapToGlobal(QPoint(x, y)));
    return RESULT_OK;
}

// Fills without showing, and therefore needs no parent widget, unlike popup.
RESULT MenuImpl::load(IComponent* uiDefine) {
    IUiDefine* ui = IUiDefine::cast(uiDefine);
    if (ui == nullptr) return RESULT_NONE;
    if (binder().ui() == nullptr) create(nullptr);
    UiMenu* menu = binder().ui();
    IResource* resource = IResource::cast(ui->resource());
    if (menu == nullptr || resource == nullptr) return RESULT_NONE;
    menu->setResource(resource);
    std::vector<IComponent*> defines;
    if (resource->menuDefines(defines) != RESULT_OK) return RESULT_NONE;
    return fillFrom(uiDefine, defines.front()) ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::gui
