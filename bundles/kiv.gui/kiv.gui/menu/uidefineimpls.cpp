#include "kiv.gui/menu/uidefineimpls.h"

#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/signals.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"

namespace kiv::gui {

namespace {

constexpr char kUiDefines[] = "UIDefines";
constexpr char kActions[] = "actions";

// A removal naming the definitions' slot without a component empties nothing.
bool namesDefinesWithoutPlug(const std::string& name, const IComponent* plug) {
    return plug == nullptr && name == kUiDefines;
}

IResource* defineResourceOf(IUiDefine* define) {
    return define != nullptr ? IResource::cast(define->resource()) : nullptr;
}

// The keys of the typed entries of a menu define, at any depth.
void entryKeys(const data::Record& level, std::vector<std::string>& out) {
    for (unsigned i = 0; i < level.count(); ++i) {
        const data::Record& node = level.const_at(i);
        int type = 0;
        if (node.getValueByName("type", type)) out.push_back(node.keyword());
        entryKeys(node, out);
    }
}

// Removes from `target` the menu and tool-bar entries that `source` defines.
void subtractEntries(IResource* target, IResource* source) {
    std::vector<IComponent*> menus;
    source->menuDefines(menus);
    for (IComponent* menu : menus) {
        IMenuDefine* from = IMenuDefine::cast(menu);
        std::string name;
        from->getName(name);
        IComponent* own = nullptr;
        if (target->menuDefine(name, own) != RESULT_OK) continue;
        std::vector<std::string> keys;
        entryKeys(from->rawDefine(), keys);
        for (const std::string& key : keys) IMenuDefine::cast(own)->remove(key);
    }
    std::vector<IComponent*> toolBars;
    source->toolBarDefines(toolBars);
    for (IComponent* toolBar : toolBars) {
        IToolBarDefine* from = IToolBarDefine::cast(toolBar);
        std::string name;
        from->name(name);
        IComponent* own = nullptr;
        if (target->toolBarDefine(name, own) != RESULT_OK) continue;
        data::Record ordered;
        from->orderedItems(ordered);
        for (unsigned i = 0; i < ordered.count(); ++i) {
            IToolBarDefine::cast(own)->removeItem(ordered.const_at(i).keyword());
        }
    }
}

}  // namespace

// --- UiDefineImpl

UiDefineImpl::UiDefineImpl() : uiDefines_(kUiDefines, this) {
    plugs_
        .multiSlot(
            uiDefines_, IUiDefine::kInterfaceId,
            [this](IComponent* define) {
                if (define != nullptr && define->as(IUiDefine::kInterfaceId) != nullptr) {
                    merge(define);
                }
            },
            [this](IComponent* define) {
                if (!destroying_) rebuildWithout(define);
            })
        .installedBy([this](IComponent* define) { return addUiDefine(define); });
}

UiDefineImpl::~UiDefineImpl() {
    destroying_ = true;
    resource_.release();
    uiDefines_.clear();
    actions_.clear();
}

IComponent* UiDefineImpl::resource() {
    if (!resource_.isValid() && !destroying_) {
        resource_ = createComponent(std::string("kiv.gui.Resource"), this);
    }
    return resource_.component();
}

IComponent* UiDefineImpl::getPlug(const std::string& name) {
    return name == "resource" ? resource() : nullptr;
}

void UiDefineImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    if (!namesDefinesWithoutPlug(name, plug)) plugs_.uninstall(name, plug);
}

bool UiDefineImpl::addUiDefine(IComponent* define) {
    if (define == this) return false;  // a definition never merges itself
    return uiDefines_.add(define);
}

bool UiDefineImpl::removeUiDefine(IComponent* define) {
    return uiDefines_.remove(define);
}

void UiDefineImpl::storeAction(const Action& action) {
    Action* copy = new Action(action);
    actions_.add(action.id(), copy);
    if (actions_.find(action.id()) != copy) delete copy;
}

RESULT UiDefineImpl::addAction(Action* action) {
    if (action == nullptr) return RESULT_NONE;
    storeAction(*action);
    ownActions_.insert(action->id());
    return RESULT_OK;
}

RESULT UiDefineImpl::clearActions() {
    actions_.clear();
    ownActions_.clear();
    return RESULT_OK;
}

RESULT UiDefineImpl::findAction(const std::string& id, Action*& out) {
    out = actions_.find(id);
    return RESULT_OK;
}

RESULT UiDefineImpl::getActions(std::vector<Action*>& out) {
    if (actions_.count() == 0) return RESULT_NONE;
    for (actions_.begin(); Action* action = actions_.current(); actions_.next()) {
        out.push_back(action);
    }
    return RESULT_OK;
}

RESULT UiDefineImpl::update() {
    IUiDefine* self = this;
    sendSignal(this, kUiDefineUpdateSignal, self);
    return RESULT_OK;
}

void UiDefineImpl::mergeFrom(IUiDefine* source, std::set<IComponent*>& visited,
                             std::set<std::string>& actionIds) {
    visited.insert(source);
    std::vector<Action*> actions;
    if (source->getActions(actions) != RESULT_OK) return;
    IResource* from = defineResourceOf(source);
    IComponent* into = resource();
    if (from == nullptr || into == nullptr) return;
    RESULT menus = from->mergeMenuDefinesInto(into);
    RESULT toolBars = from->mergeToolBarDefinesInto(into);
    if (menus != RESULT_OK && toolBars != RESULT_OK) return;
    for (Action* action : actions) {
        storeAction(*action);
        actionIds.insert(action->id());
    }
    std::vector<IComponent*> plugged;
    source->getPlugs(kUiDefines, plugged);
    for (IComponent* component : plugged) {
        IUiDefine* next = IUiDefine::cast(component);
        if (next != nullptr && visited.count(component) == 0) mergeFrom(next, visited, actionIds);
    }
}

RESULT UiDefineImpl::merge(IComponent* source) {
    IUiDefine* define = IUiDefine::cast(source);
    if (define == nullptr) return RESULT_NONE;
    std::set<IComponent*> visited{this};
    std::set<std::string> actionIds;
    if (visited.count(source) == 0) mergeFrom(define, visited, actionIds);
    return RESULT_OK;
}

void UiDefineImpl::rebuildWithout(IComponent* removed) {
    IResource* own = IResource::cast(resource_.component());
    if (own == nullptr) return;
    // What stays of the merged contents: everything but the entries the removed definition
    // brought; the remaining plugs are merged again over it.
    Component kept(createComponent(std::string("kiv.gui.Resource"), nullptr));
    IResource* keep = IResource::cast(kept.component());
    if (keep == nullptr) return;
    own->mergeMenuDefinesInto(keep);
    own->mergeToolBarDefinesInto(keep);
    std::set<std::string> removedActions;
    if (IUiDefine* gone = IUiDefine::cast(removed)) {
        std::set<IComponent*> visited{this};
        std::vector<IUiDefine*> pending{gone};
        while (!pending.empty()) {
            IUiDefine* next = pending.back();
            pending.pop_back();
            if (!visited.insert(next).second) continue;
            if (IResource* from = defineResourceOf(next)) subtractEntries(keep, from);
            std::vector<Action*> actions;
            next->getActions(actions);
            for (Action* action : actions) removedActions.insert(action->id());
            std::vector<IComponent*> plugged;
            next->getPlugs(kUiDefines, plugged);
            for (IComponent* c : plugged) {
                if (IUiDefine* d = IUiDefine::cast(c)) pending.push_back(d);
            }
        }
    }
    own->clearAll();
    keep->mergeMenuDefinesInto(own);
    keep->mergeToolBarDefinesInto(own);
    std::set<IComponent*> visited{this};
    std::set<std::string> stillBrought;
    std::vector<IComponent*> plugged;
    uiDefines_.components(plugged);
    for (IComponent* component : plugged) {
        if (component == removed || visited.count(component) != 0) continue;
        if (IUiDefine* define = IUiDefine::cast(component)) {
            mergeFrom(define, visited, stillBrought);
        }
    }
    for (const std::string& id : removedActions) {
        if (ownActions_.count(id) == 0 && stillBrought.count(id) == 0) actions_.remove(id);
    }
}

RESULT UiDefineImpl::clear() {
    clearActions();
    IResource* own = IResource::cast(resource());
    return own != nullptr ? own->clearAll() : RESULT_NONE;
}

// --- UiDefineFImpl

UiDefineFImpl::UiDefineFImpl() : uiDefines_(kUiDefines, this), actions_(kActions, this) {
    plugs_
        .multiSlot(
            uiDefines_, IUiDefine::kInterfaceId,
            [this](IComponent* define) {
                IUiDefine* own = owned();
                IComponent* other =
                    define != nullptr ? define->as(IUiDefine::kInterfaceId) : nullptr;
                if (own != nullptr && other != nullptr) own->addUiDefine(other);
            },
            [this](IComponent* define) {
                if (!define_.isValid()) return;
                if (IUiDefine* own = IUiDefine::cast(define_.component())) {
                    own->removeUiDefine(define);
                }
            })
        .multiSlot(actions_, nullptr, [this](IComponent* plug) {
            IUiDefine* own = owned();
            if (own == nullptr || plug == nullptr) return;
            common::feature::Action feature(plug);
            if (Action* action = actionOfFeature(feature)) own->addAction(action);
        });
}

UiDefineFImpl::~UiDefineFImpl() {
    uiDefines_.clear();
    actions_.clear();
}

IUiDefine* UiDefineFImpl::owned() {
    if (!made_) {
        made_ = true;
        define_ = createComponent(std::string("kiv.gui.UiDefine"), this);
    }
    return IUiDefine::cast(define_.component());
}

IComponent* UiDefineFImpl::ownedResource() {
    IUiDefine* define = owned();
    return define != nullptr ? define->resource() : nullptr;
}

IComponent* UiDefineFImpl::getPlug(const std::string& name) {
    return name == "uidefine" ? uiDefine() : nullptr;
}

void UiDefineFImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    if (!namesDefinesWithoutPlug(name, plug)) plugs_.uninstall(name, plug);
}

bool UiDefineFImpl::isReady() {
    return owned() != nullptr;
}

IComponent* UiDefineFImpl::uiDefine() {
    return owned();
}

bool UiDefineFImpl::addUiDefine(IComponent* define) {
    return uiDefines_.add(define);
}

bool UiDefineFImpl::addActionFeature(IComponent* component) {
    return actions_.add(component);
}

bool UiDefineFImpl::removeUiDefine(IComponent* define) {
    return uiDefines_.remove(define);
}

bool UiDefineFImpl::removeActionFeature(IComponent* component) {
    return actions_.remove(component);
}

template <class Define>
Define* UiDefineFImpl::toolBar(const std::string& name) {
    IResource* resource = IResource::cast(ownedResource());
    IComponent* define = nullptr;
    if (resource == nullptr || resource->toolBarDefine(name, define) != RESULT_OK) return nullptr;
    return Define::cast(define);
}

template <class Define>
Define* UiDefineFImpl::menu(const std::string& name) {
    IResource* resource = IResource::cast(ownedResource());
    IComponent* define = nullptr;
    if (resource == nullptr || resource->menuDefine(name, define) != RESULT_OK) return nullptr;
    return Define::cast(define);
}

IStatusBarDefine* UiDefineFImpl::statusBar() {
    IResource* resource = IResource::cast(ownedResource());
    IComponent* define = nullptr;
    if (resource == nullptr) return nullptr;
    resource->createStatusBarDefine(define);
    return IStatusBarDefine::cast(define);
}

RESULT UiDefineFImpl::setToolBarFlags(const std::string& name, bool floatable, bool moveable) {
    IResource* resource = IResource::cast(ownedResource());
    IComponent* made = nullptr;
    if (resource == nullptr || resource->createToolBarDefine(name, made) != RESULT_OK) {
        return RESULT_NONE;
    }
    IToolBarDefine* define = IToolBarDefine::cast(made);
    define->setFloatable(floatable);
    define->setMoveable(moveable);
    return RESULT_OK;
}

RESULT UiDefineFImpl::addToolBarActionItem(const std::string& name, const std::string& id,
                                           const std::wstring& title, const std::string& icon) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->addActionItem(id, title, icon) : RESULT_NONE;
}

RESULT UiDefineFImpl::addToolBarMenuItem(const std::string& name, const std::string& id,
                                         const std::string& action, const std::wstring& title,
                                         const std::string& icon) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->addMenuItem(id, action, title, icon) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertToolBarActionItem(const std::string& name, const std::string& id,
                                              const std::string& before, const std::wstring& title,
                                              const std::string& icon) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->insertActionItem(id, before, title, icon) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertToolBarMenuItem(const std::string& name, const std::string& id,
                                            const std::string& action, const std::string& before,
                                            const std::wstring& title, const std::string& icon) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->insertMenuItem(id, action, before, title, icon)
                             : RESULT_NONE;
}

RESULT UiDefineFImpl::addToolBarSeparator(const std::string& name, const std::string& id) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->addSeparator(id) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertToolBarSeparator(const std::string& name, const std::string& id,
                                             const std::string& before) {
    auto* define = toolBar<IToolBarDefine>(name);
    return define != nullptr ? define->insertSeparator(id, before) : RESULT_NONE;
}

RESULT UiDefineFImpl::createMenuDefine(const std::string& name) {
    IResource* resource = IResource::cast(ownedResource());
    IComponent* made = nullptr;
    if (resource == nullptr) return RESULT_NONE;
    resource->createMenuDefine(name, made);
    return made != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT UiDefineFImpl::addMenu(const std::string& name, const std::string& path,
                              const std::wstring& title) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->addMenu(path, title) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertMenu(const std::string& name, const std::string& path,
                                 const std::wstring& title, const std::string& before) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->insertMenu(path, title, before) : RESULT_NONE;
}

RESULT UiDefineFImpl::addMenuAction(const std::string& name, const std::string& path,
                                    const std::string& id) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->addAction(path, id) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertMenuAction(const std::string& name, const std::string& path,
                                       const std::string& id, const std::string& before) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->insertAction(path, id, before) : RESULT_NONE;
}

RESULT UiDefineFImpl::addMenuSeparator(const std::string& name, const std::string& path,
                                       const std::string& id) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->addSeparator(path, id) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertMenuSeparator(const std::string& name, const std::string& path,
                                          const std::string& id, const std::string& before) {
    auto* define = menu<IMenuDefine>(name);
    return define != nullptr ? define->insertSeparator(path, id, before) : RESULT_NONE;
}

RESULT UiDefineFImpl::addStatusBarActionItem(const std::string& id, const std::wstring& title,
                                             const std::string& icon, const std::string& widget) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->addActionItem(id, title, icon, widget) : RESULT_NONE;
}

RESULT UiDefineFImpl::addStatusBarMenuItem(const std::string& id, const std::string& action,
                                           const std::wstring& title, const std::string& icon) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->addMenuItem(id, action, title, icon) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertStatusBarActionItem(const std::string& id, const std::string& before,
                                                const std::wstring& title, const std::string& icon,
                                                const std::string& widget) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->insertActionItem(id, before, title, icon, widget)
                             : RESULT_NONE;
}

RESULT UiDefineFImpl::insertStatusBarMenuItem(const std::string& id, const std::string& action,
                                              const std::string& before, const std::wstring& title,
                                              const std::string& icon) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->insertMenuItem(id, action, before, title, icon)
                             : RESULT_NONE;
}

RESULT UiDefineFImpl::addStatusBarSeparator(const std::string& id) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->addSeparator(id) : RESULT_NONE;
}

RESULT UiDefineFImpl::insertStatusBarSeparator(const std::string& id, const std::string& before) {
    IStatusBarDefine* define = statusBar();
    return define != nullptr ? define->insertSeparator(id, before) : RESULT_NONE;
}

}  // namespace kiv::gui
