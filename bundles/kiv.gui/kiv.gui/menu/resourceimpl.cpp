/*
 * Keeps the menu, tool-bar and status-bar defines of a UI definition and hands out icons and
 * images by name. The create methods return an existing define or make one as a child of this
 * resource, and the merge methods rely on them to obtain the target before calling mergeInto.
 * Icons and images share one path through named(), which resolves a name to a file path and takes
 * a use in the file resource cache that clearNamed() gives back. Clearing menus, tool bars, icons
 * or images detaches the entries from their container first and releases them afterwards.
 */
#include "kiv.gui/menu/resourceimpl.h"

#include "kiv.gui/graphic/fileresourcecache.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/component/componentinfo.h"

namespace kiv::gui {

namespace {

// A new define of the class under `parent`, named; null when it cannot be made.
IComponent* makeDefine(const char* classId, IComponent* parent) {
    return createComponent(std::string(classId), parent);
}

std::string nameOfMenu(IComponent* define) {
    std::string name;
    if (IMenuDefine* menu = IMenuDefine::cast(define)) menu->getName(name);
    return name;
}

std::string nameOfToolBar(IComponent* define) {
    std::string name;
    if (IToolBarDefine* toolBar = IToolBarDefine::cast(define)) toolBar->name(name);
    return name;
}

}  // namespace

// Icons and images go while cache_ still exists, because clearNamed() needs it to give their uses
// back.
ResourceImpl::~ResourceImpl() {
    clearIcons();
    clearImages();
    clearToolBarDefines();
    clearStatusBarDefine();
    clearMenuDefines();
}

// Made on first use, and made again if the earlier cache component is no longer valid.
IComponent* ResourceImpl::cache() {
    if (!cache_.isValid())
        cache_ = createComponent(std::string("kiv.gui.FileResourceCache"), nullptr);
    return cache_.component();
}

// Serves both maps; icons selects the icon or the image calls of the cache. The first request for
// a name resolves its path and registers it, later ones answer from the stored component. A name
// without a resource define adds no entry.
RESULT ResourceImpl::named(NamedMap& map, const std::string& name, bool icons, IComponent*& out) {
    out = nullptr;
    IFileResourceCache* files = IFileResourceCache::cast(cache());
    if (files == nullptr) return RESULT_NONE;
    auto found = map.find(name);
    if (found == map.end()) {
        std::wstring path;
        if (!getResourceDefine(name, path)) return RESULT_NONE;
        // The entry goes in before loading, so a failed load leaves it with a null component. The
        // next request then skips addIcon or addImage and only tries the load again, which keeps
        // it at one registered use per entry, matching the one release in clearNamed().
        found = map.emplace(name, Named{path, nullptr}).first;
        icons ? files->addIcon(path) : files->addImage(path);
    } else if (found->second.component != nullptr) {
        out = found->second.component;
        return RESULT_OK;
    }
    IComponent* loaded = nullptr;
    RESULT result =
        icons ? files->icon(found->second.path, loaded) : files->image(found->second.path, loaded);
    if (result != RESULT_OK || loaded == nullptr) return RESULT_NONE;
    found->second.component = loaded;
    out = loaded;
    return RESULT_OK;
}

RESULT ResourceImpl::icon(const std::string& name, IComponent*& out) {
    return named(icons_, name, true, out);
}

RESULT ResourceImpl::image(const std::string& name, IComponent*& out) {
    return named(images_, name, false, out);
}

RESULT ResourceImpl::menuDefine(const std::string& name, IComponent*& out) {
    out = menus_.at(name);
    return out != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT ResourceImpl::createMenuDefine(const std::string& name, IComponent*& out) {
    out = menus_.at(name);
    if (out != nullptr) return RESULT_OK;
    IComponent* made = makeDefine("kiv.gui.MenuDefine", this);
    IMenuDefine* define = IMenuDefine::cast(made);
    if (define == nullptr) {
        if (made != nullptr) made->release();
        return RESULT_NONE;
    }
    define->setName(name);
    define->setResource(this);
    if (!menus_.add(name, made)) {
        made->release();
        return RESULT_NONE;
    }
    out = made;
    return RESULT_OK;
}

RESULT ResourceImpl::removeMenuDefine(const std::string& name) {
    IComponent* define = menus_.at(name);
    if (define == nullptr) return RESULT_NONE;
    // Out of the map before the release, so a lookup made while the define goes away does not find
    // it.
    menus_.remove(name);
    define->release();
    return RESULT_OK;
}

RESULT ResourceImpl::mergeMenuDefine(IComponent* define) {
    std::string name = nameOfMenu(define);
    // A define that fails the cast in nameOfMenu also gives an empty name and stops here, so the
    // cast in the last line cannot be null.
    if (name.empty()) return RESULT_OK;
    IComponent* own = nullptr;
    if (createMenuDefine(name, own) != RESULT_OK) return RESULT_OK;
    return IMenuDefine::cast(define)->mergeInto(own);
}

void ResourceImpl::dropDeadToolBars() {
    for (auto it = toolBars_.begin(); it != toolBars_.end();) {
        // erase already returns the following entry, so the step forward is taken only for a live
        // one. With A dead and B live, erasing A makes the iterator point at B, which is then
        // tested.
        it = it->second->isValid() ? it + 1 : toolBars_.erase(it);
    }
}

RESULT ResourceImpl::toolBarDefine(const std::string& name, IComponent*& out) {
    out = nullptr;
    // A tool bar define may have been destroyed elsewhere while its entry remained, so dead
    // entries go first and a match has a live component.
    dropDeadToolBars();
    for (const ToolBarEntry& entry : toolBars_) {
        if (entry.first == name) {
            out = entry.second->component();
            return RESULT_OK;
        }
    }
    return RESULT_NONE;
}

RESULT ResourceImpl::createToolBarDefine(const std::string& name, IComponent*& out) {
    if (toolBarDefine(name, out) == RESULT_OK) return RESULT_OK;
    IComponent* made = makeDefine("kiv.gui.ToolBarDefine", this);
    IToolBarDefine* define = IToolBarDefine::cast(made);
    if (define == nullptr) {
        if (made != nullptr) made->release();
        return RESULT_NONE;
    }
    define->setName(name);
    define->setResource(this);
    toolBars_.emplace_back(name, std::make_unique<Component>(made));
    out = made;
    return RESULT_OK;
}

RESULT ResourceImpl::removeToolBarDefine(const std::string& name) {
    dropDeadToolBars();
    for (auto it = toolBars_.begin(); it != toolBars_.end(); ++it) {
        if (it->first != name) continue;
        // Taking the handle out first keeps it alive past the erase, and the release then runs
        // with the list already updated.
        std::unique_ptr<Component> entry = std::move(it->second);
        toolBars_.erase(it);
        entry->release();
        return RESULT_OK;
    }
    return RESULT_NONE;
}

RESULT ResourceImpl::mergeToolBarDefine(IComponent* define) {
    std::string name = nameOfToolBar(define);
    if (name.empty()) return RESULT_OK;
    IComponent* own = nullptr;
    if (createToolBarDefine(name, own) != RESULT_OK) return RESULT_OK;
    return IToolBarDefine::cast(define)->mergeInto(own);
}

RESULT ResourceImpl::createStatusBarDefine(IComponent*& out) {
    if (!statusBar_.isValid()) {
        IComponent* made = makeDefine("kiv.gui.StatusBarDefine", this);
        if (IStatusBarDefine* define = IStatusBarDefine::cast(made)) {
            define->setResource(this);
            statusBar_ = made;
        } else if (made != nullptr) {
            made->release();
        }
    }
    // Null when no define could be made, although the result is still RESULT_OK; callers must test
    // the pointer.
    out = statusBar_.component();
    return RESULT_OK;
}

RESULT ResourceImpl::statusBarDefine(IComponent*& out) {
    out = statusBar_.component();
    return RESULT_OK;
}

RESULT ResourceImpl::menuDefines(std::vector<IComponent*>& out) {
    // The list may already hold entries, so success is judged by growth: 2 entries at the start
    // and 3 menus give 5 and RESULT_OK, while no menus leave 2 and give RESULT_NONE.
    size_t before = out.size();
    menus_.components(out);
    return out.size() > before ? RESULT_OK : RESULT_NONE;
}

RESULT ResourceImpl::toolBarDefines(std::vector<IComponent*>& out) {
    dropDeadToolBars();
    for (const ToolBarEntry& entry : toolBars_) out.push_back(entry.second->component());
    return toolBars_.empty() ? RESULT_NONE : RESULT_OK;
}

RESULT ResourceImpl::mergeMenuDefinesInto(IComponent* other) {
    IResource* target = IResource::cast(other);
    if (target == nullptr || menus_.count() == 0) return RESULT_NONE;
    std::vector<IComponent*> menus;
    menus_.components(menus);
    for (IComponent* menu : menus) {
        IComponent* into = nullptr;
        if (target->createMenuDefine(nameOfMenu(menu), into) == RESULT_OK && into != nullptr) {
            IMenuDefine::cast(menu)->mergeInto(into);
        }
    }
    return RESULT_OK;
}

RESULT ResourceImpl::mergeToolBarDefinesInto(IComponent* other) {
    IResource* target = IResource::cast(other);
    if (target == nullptr) return RESULT_NONE;
    std::vector<IComponent*> toolBars;
    toolBarDefines(toolBars);
    for (IComponent* toolBar : toolBars) {
        IComponent* into = nullptr;
        if (target->createToolBarDefine(nameOfToolBar(toolBar), into) == RESULT_OK &&
            into != nullptr) {
            IToolBarDefine::cast(toolBar)->mergeInto(into);
        }
    }
    return toolBars.empty() ? RESULT_NONE : RESULT_OK;
}

RESULT ResourceImpl::mergeStatusBarDefineInto(IComponent* other) {
    IResource* target = IResource::cast(other);
    IStatusBarDefine* own = IStatusBarDefine::cast(statusBar_.component());
    if (target == nullptr || own == nullptr) return RESULT_NONE;
    IComponent* into = nullptr;
    target->createStatusBarDefine(into);
    own->mergeInto(into);
    return RESULT_OK;
}

RESULT ResourceImpl::clearMenuDefines() {
    if (menus_.count() == 0) return RESULT_NONE;
    std::vector<IComponent*> menus;
    menus_.components(menus);
    menus_.clear();
    for (IComponent* menu : menus) menu->release();
    return RESULT_OK;
}

RESULT ResourceImpl::clearToolBarDefines() {
    if (toolBars_.empty()) return RESULT_NONE;
    std::vector<ToolBarEntry> toolBars;
    // The swap empties the member before any release, so code run by a release sees no
    // half-cleared list.
    toolBars.swap(toolBars_);
    for (ToolBarEntry& entry : toolBars) entry.second->release();
    return RESULT_OK;
}

RESULT ResourceImpl::clearStatusBarDefine() {
    statusBar_.release();
    return RESULT_OK;
}

RESULT ResourceImpl::clearNamed(NamedMap& map, bool icons) {
    if (map.empty()) return RESULT_NONE;
    NamedMap entries;
    entries.swap(map);
    // Uses the existing cache only: calling cache() here could create one just to release from it.
    if (IFileResourceCache* files = IFileResourceCache::cast(cache_.component())) {
        for (const auto& entry : entries) {
            icons ? files->releaseIcon(entry.second.path) : files->releaseImage(entry.second.path);
        }
    }
    return RESULT_OK;
}

RESULT ResourceImpl::clearIcons() {
    return clearNamed(icons_, true);
}

RESULT ResourceImpl::clearImages() {
    return clearNamed(images_, false);
}

// The four calls run before their results are combined, so one with nothing to clear does not stop
// the rest. With no menus but two icons the answer is RESULT_OK; with all four empty it is
// RESULT_NONE, taken from menus.
RESULT ResourceImpl::clearAll() {
    RESULT menus = clearMenuDefines();
    RESULT toolBars = clearToolBarDefines();
    RESULT icons = clearIcons();
    RESULT images = clearImages();
    if (toolBars == RESULT_OK || icons == RESULT_OK || images == RESULT_OK) return RESULT_OK;
    return menus;
}

}  // namespace kiv::gui
