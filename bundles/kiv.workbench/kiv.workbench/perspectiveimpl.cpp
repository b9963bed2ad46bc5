/*
 * Collects what an application contributes to a perspective and passes it on when asked. State
 * sits in object_: identity, view entries, actions, and a resource holding menus and tool bars.
 * Menu calls funnel through copyMenu, which merges a caller's definition into one kept by that
 * resource. The workbench is looked up at the time of use, for getView and activate, so a
 * perspective can be filled before it is needed there.
 */
#include "kiv.workbench/perspectiveimpl.h"

#include <vector>

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/ids.h"
#include "kiv.workbench/iui.h"
#include "kiv.workbench/workbenchimpl.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"

namespace kiv::workbench {

namespace {

constexpr const char* kResourceClass = "kiv.gui.Resource";

// The workbench singleton, made when missing.
WorkbenchImpl* theWorkbench() {
    // The concrete type is needed because getView calls registry(), which IWorkbench does not
    // offer. Callers must handle null, the result when the component is not a WorkbenchImpl.
    return dynamic_cast<WorkbenchImpl*>(createComponent(std::string(kWorkbenchClass), nullptr));
}

}  // namespace

PerspectiveImpl::PerspectiveImpl() : object_(std::make_unique<PerspectiveObject>(this)) {
    // The resource gets no parent; menus and tool bars set later are built inside it.
    object_->resource.____attach(createComponent(std::string(kResourceClass), nullptr));
}

PerspectiveImpl::~PerspectiveImpl() {
    runtimeData().release();
    // Reset last, because owner() hands out this object's address and it should stay valid while
    // the runtime data is released.
    object_.reset();
}

RESULT PerspectiveImpl::getTitle(std::wstring& out) {
    out = object_->title;
    return RESULT_OK;
}

RESULT PerspectiveImpl::getGuid(std::string& out) {
    out = object_->id;
    return RESULT_OK;
}

RESULT PerspectiveImpl::getIconId(std::string& out) {
    out = object_->iconId;
    return RESULT_OK;
}

// A second call overwrites these four values but keeps views, menus and actions. activate then
// sends the new guid.
RESULT PerspectiveImpl::init(const std::string& guid, const std::wstring& title,
                             const std::string& iconId, IComponent* application) {
    object_->id = guid;
    object_->title = title;
    object_->iconId = iconId;
    object_->application = application;
    return RESULT_OK;
}

RESULT PerspectiveImpl::addView(const std::string& viewId, int first, int area) {
    // emplace does not overwrite: after addView("log", 0, 1), a call of addView("log", 0, 2)
    // returns RESULT_NONE and the area stays 1.
    const bool added =
        object_->views.emplace(viewId, PerspectiveObject::ViewEntry{first, area, true}).second;
    return added ? RESULT_OK : RESULT_NONE;
}

RESULT PerspectiveImpl::removeView(const std::string& viewId) {
    return object_->views.erase(viewId) != 0 ? RESULT_OK : RESULT_NONE;
}

RESULT PerspectiveImpl::getView(const std::string& viewId, Feature& out) {
    // Cleared up front, so on failure the caller does not keep a view from an earlier call.
    out.____attach(nullptr);
    WorkbenchImpl* workbench = theWorkbench();
    if (workbench == nullptr) return RESULT_NONE;
    // Looks in the workbench's registry and not in object_->views, so an id need not have been
    // passed to addView here.
    return out.____attach(feature::kView, workbench->registry().viewAt(viewId)) ? RESULT_OK
                                                                                : RESULT_NONE;
}

// Shared by the set and merge calls for both kinds of menu. The resource keeps its main menu under
// the empty name, so name is left empty when mainMenu is true and is otherwise read from the
// definition. An ordinary menu without a name is refused; it would otherwise land in the main
// menu.
RESULT PerspectiveImpl::copyMenu(IComponent* define, bool mainMenu, bool replace) {
    gui::IResource* resource = gui::IResource::cast(object_->resource.component());
    if (resource == nullptr) return RESULT_NONE;
    std::string name;
    if (!mainMenu) {
        gui::IMenuDefine* source = gui::IMenuDefine::cast(define);
        if (source == nullptr || source->getName(name) != RESULT_OK || name.empty()) {
            return RESULT_NONE;
        }
    }
    gui::IMenuDefine* source = gui::IMenuDefine::cast(define);
    if (source == nullptr) return RESULT_NONE;
    IComponent* target = nullptr;
    if (resource->createMenuDefine(name, target) != RESULT_OK || target == nullptr) {
        return RESULT_NONE;
    }
    // With replace, the target loses what it held before the source goes in; without it, the
    // source's entries join the existing ones.
    if (replace) {
        if (gui::IMenuDefine* typed = gui::IMenuDefine::cast(target)) typed->clear();
    }
    source->mergeInto(target);
    return RESULT_OK;
}

RESULT PerspectiveImpl::setMenu(IComponent* menuDefine) {
    return copyMenu(menuDefine, false, true);
}

RESULT PerspectiveImpl::mergeMenu(IComponent* menuDefine) {
    return copyMenu(menuDefine, false, false);
}

RESULT PerspectiveImpl::setMainMenu(IComponent* menuDefine) {
    // Null means removal, which mergeMainMenu carries out, so both main menu calls treat null
    // alike.
    if (menuDefine == nullptr) return mergeMainMenu(nullptr);
    return copyMenu(menuDefine, true, true);
}

RESULT PerspectiveImpl::mergeMainMenu(IComponent* menuDefine) {
    if (menuDefine != nullptr) return copyMenu(menuDefine, true, false);
    gui::IResource* resource = gui::IResource::cast(object_->resource.component());
    if (resource == nullptr) return RESULT_NONE;
    IComponent* existing = nullptr;
    // Looks before removing, so that asking to remove a main menu that does not exist gives
    // RESULT_NONE.
    if (resource->menuDefine(std::string(), existing) != RESULT_OK || existing == nullptr) {
        return RESULT_NONE;
    }
    return resource->removeMenuDefine(std::string()) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

RESULT PerspectiveImpl::removeMenu(const std::string& name) {
    gui::IResource* resource = gui::IResource::cast(object_->resource.component());
    // With no resource there is nothing to remove, which counts as success.
    return resource != nullptr ? resource->removeMenuDefine(name) : RESULT_OK;
}

RESULT PerspectiveImpl::clearMenus() {
    if (gui::IResource* resource = gui::IResource::cast(object_->resource.component())) {
        resource->clearMenuDefines();
    }
    return RESULT_OK;
}

RESULT PerspectiveImpl::setToolBar(IComponent* toolBarDefine, IComponent* second) {
    gui::IToolBarDefine* source = gui::IToolBarDefine::cast(toolBarDefine);
    gui::IResource* resource = gui::IResource::cast(object_->resource.component());
    std::string name;
    // These exits also return RESULT_OK, so the result does not tell a caller whether a tool bar
    // was set. second takes part in this check and nowhere else.
    if (source == nullptr || second == nullptr || resource == nullptr ||
        source->name(name) != RESULT_OK || name.empty()) {
        return RESULT_OK;
    }
    IComponent* target = nullptr;
    if (resource->createToolBarDefine(name, target) != RESULT_OK || target == nullptr) {
        return RESULT_OK;
    }
    // Tool bars have no merging counterpart to mergeMenu: a definition with the same name is
    // emptied before it is refilled.
    if (gui::IToolBarDefine* typed = gui::IToolBarDefine::cast(target)) typed->clear();
    source->mergeInto(target);
    return RESULT_OK;
}

RESULT PerspectiveImpl::removeToolBar(const std::string& name) {
    gui::IResource* resource = gui::IResource::cast(object_->resource.component());
    return resource != nullptr ? resource->removeToolBarDefine(name) : RESULT_OK;
}

RESULT PerspectiveImpl::clearToolBars() {
    if (gui::IResource* resource = gui::IResource::cast(object_->resource.component())) {
        resource->clearToolBarDefines();
    }
    return RESULT_OK;
}

RESULT PerspectiveImpl::addAction(Action* action, IComponent*) {
    if (action == nullptr || !action->actionValid()) return RESULT_NONE;
    // The first action with an id wins, and a repeat still counts as success. To exchange an
    // action, call removeAction before adding the new one.
    if (object_->actions.find(action->id()) != nullptr) return RESULT_OK;
    // The list stores a wrapper that ties the action to object_, not the bare action.
    object_->actions.add(action->id(), new PerspectiveObject::PP_Action(action, object_.get()));
    return RESULT_OK;
}

RESULT PerspectiveImpl::removeAction(Action* action) {
    if (action == nullptr || !action->actionValid()) return RESULT_NONE;
    // The action is found by id, so another Action object with the same id removes the entry too.
    object_->actions.remove(action->id());
    return RESULT_OK;
}

// Takes over menus, tool bars and actions from a complete definition, in that order. RESULT_OK
// needs at least one of the two merges to succeed and at least one action to be present.
RESULT PerspectiveImpl::mergeUiDefine(IComponent* uiDefine) {
    gui::IUiDefine* define = gui::IUiDefine::cast(uiDefine);
    if (define == nullptr) return RESULT_NONE;
    gui::IResource* source = gui::IResource::cast(define->resource());
    IComponent* target = object_->resource.component();
    if (source == nullptr) return RESULT_NONE;
    // Both merges run before either result is tested, so a failure with menus does not keep tool
    // bars out. Menus failing and tool bars succeeding is enough to go on.
    const RESULT menus = source->mergeMenuDefinesInto(target);
    const RESULT toolBars = source->mergeToolBarDefinesInto(target);
    if (menus != RESULT_OK && toolBars != RESULT_OK) return RESULT_NONE;
    std::vector<Action*> actions;
    // By this point menus or tool bars have been merged, so RESULT_NONE from here does not mean
    // that the perspective is unchanged.
    if (define->getActions(actions) != RESULT_OK || actions.empty()) return RESULT_NONE;
    // Goes through addAction, so ids already present keep their existing action.
    for (Action* action : actions) addAction(action, nullptr);
    return RESULT_OK;
}

RESULT PerspectiveImpl::clearActions() {
    if (object_->actions.count() > 0) object_->actions.clear();
    return RESULT_OK;
}

// Empties menus, tool bars and actions but keeps the views and the values from init, so the
// perspective can be refilled under the same guid.
RESULT PerspectiveImpl::clear() {
    clearMenus();
    clearToolBars();
    object_->actions.clear();
    return RESULT_OK;
}

// Switches by id: the workbench's "ui" plug receives this perspective's guid, and its result is
// passed back. Without a workbench or a usable user interface the answer is RESULT_NONE.
RESULT PerspectiveImpl::activate() {
    WorkbenchImpl* workbench = theWorkbench();
    IUi* ui = workbench != nullptr ? IUi::cast(workbench->getPlug("ui")) : nullptr;
    return ui != nullptr ? ui->setCurrentPerspective(object_->id) : RESULT_NONE;
}

RESULT PerspectiveImpl::notifyActionChanged() {
    // Built on the first call and then shared by the perspectives, as it depends on constants
    // alone.
    static const EventId actionChanged(kActionChangedSignal, kPerspectiveSignalKey);
    // The argument array holds addresses, so the pointer needs a variable of type IComponent*;
    // passing this directly would give no address to take.
    IComponent* self = this;
    // The first entry states the argument count, 1, and the address of that one argument follows.
    // Adding an argument means changing both.
    void* args[] = {ProcArgs::countSlot(1), &self};
    runtimeData().sendEvent(actionChanged, args);
    return RESULT_OK;
}

uint64_t PerspectiveImpl::owner() const {
    // Turns the address of object_ into a number. It is the same object that the action wrappers
    // receive, and the value identifies this perspective while object_ lives.
    return reinterpret_cast<uint64_t>(object_.get());
}

IComponent* PerspectiveImpl::getPlug(const std::string& name) {
    if (name == "application") return application();
    if (name == "resource") return resource();
    // Other names give null, so a caller has to check before using the plug.
    return nullptr;
}

RESULT PerspectiveImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

}  // namespace kiv::workbench
