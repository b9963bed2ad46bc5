/*
 * Loads bundles on demand and answers lookups for what they offer. For components, meta objects,
 * enum and struct defines and static services, the bundle name is derived from the id, getBundle
 * loads and runs that bundle if needed, and the bundle itself answers. Resource defines and values
 * are kept in maps here instead. The bundle map holds one counted reference per entry, taken in
 * registerBundle and given back on removal. After shutdown, getBundle answers null, so no lookup
 * can load a bundle again.
 */
#include "kiv/bundle/bundlemanager.h"

#include <exception>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/names.h"
#include "kiv/bundle/bundledefines.h"
#include "kiv/bundle/bundlelog.h"
#include "kiv/bundle/cbundle.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentruntimedata.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/ibundle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/recordxml.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/support/format.h"
#include "platform/datafolder.h"
#include "platform/fileio.h"

namespace kiv {

namespace {

constexpr const char* kLogSource = "bundles/kiv.runtime/BundleManager";

std::string narrowFolder(const std::wstring& folder) {
    std::string narrow;
    unicodeToAnsi(folder, narrow);
    // The slash lets a bundle name be appended directly. Empty text stays empty, as a lone slash
    // would mean the root folder.
    if (!narrow.empty() && narrow.back() != '/') narrow.push_back('/');
    return narrow;
}

}  // namespace

BundleManager::BundleManager() {
    ansiToUnicode(platform::dataFolder(), dataFolder_);
}

BundleManager& BundleManager::instance() {
    // Never deleted, so code that runs during exit can still reach it.
    static BundleManager* manager = new BundleManager();
    return *manager;
}

void BundleManager::setProgramFolder(const std::string& folder) {
    programFolder_ = folder;
    quickAnsiToUnicode(folder, programFolderWide_);
}

IBundle* BundleManager::getBundle(const std::string& name) {
    if (!alive_) return nullptr;
    auto found = bundles_.find(name);
    // A bundle in the map is returned without another run(). This method adds nothing to the map
    // itself; entries come in through registerBundle.
    if (found != bundles_.end()) return found->second;
    IBundle* bundle = loadBundle(name);
    if (bundle == nullptr) return nullptr;
    try {
        bundle->run();
    } catch (...) {
        // An exception from run() ends here: it is logged, and the caller sees the same null as
        // for a bundle that could not be loaded.
        std::wstring wideName;
        ansiToUnicode(name, wideName);
        std::string text;
        unicodeToAnsi(L"ERROR: run " + wideName, text);
        logBundleText(L"Bundle", 0, text);
        return nullptr;
    }
    return bundle;
}

// Looks only at the map: it neither loads a bundle nor depends on alive_.
IBundle* BundleManager::loadedBundle(const std::string& name) const {
    auto found = bundles_.find(name);
    return found == bundles_.end() ? nullptr : found->second;
}

std::vector<std::string> BundleManager::loadedBundleNames() const {
    std::vector<std::string> names;
    for (const auto& entry : bundles_) names.push_back(entry.first);
    return names;
}

bool BundleManager::findBundleFolder(const std::string& name, std::string& folder,
                                     std::string& root) const {
    // The name becomes part of a path below, so an invalid one is turned away before any folder is
    // tried.
    if (!isValidBundleName(name)) return false;
    const ResourcePathSet& paths = ResourcePathSet::instance();
    std::vector<std::string> roots;
    const std::wstring base = paths.baseFolder();
    // The base folder goes first, so its copy of a bundle hides one of the same name in a search
    // folder. The search folders follow in their own order.
    if (!base.empty()) roots.push_back(narrowFolder(base));
    for (const std::wstring& search : paths.searchFolders()) roots.push_back(narrowFolder(search));
    for (const std::string& candidate : roots) {
        if (platform::isDirectory(candidate + name)) {
            root = candidate;
            folder = candidate + name;
            return true;
        }
    }
    return false;
}

bool BundleManager::isAvailable(const std::string& name) const {
    if (!alive_) return false;
    if (loadedBundle(name) != nullptr) return true;
    std::string folder;
    std::string root;
    // Only the folder's existence is tested, not its bundle.xml, so loading an available bundle
    // can still fail.
    return findBundleFolder(name, folder, root);
}

IBundle* BundleManager::loadBundle(const std::string& name) {
    std::string folder;
    std::string root;
    if (!findBundleFolder(name, folder, root)) {
        logBundleRecord(L"bundle", 1, kLogSource, 247, "open failed: " + name + "/bundle.xml");
        return nullptr;
    }
    BundleLoadContext context;
    std::wstring descriptionPath;
    quickAnsiToUnicode(folder + "/bundle.xml", descriptionPath);
    if (readXML(descriptionPath, false, false, context.description) == RESULT_OK) {
        const std::string type = bundleImplementType(context.description);
        // The loader gets the root and the name, not the joined folder. Any other type falls
        // through, so it leaves two records: the unknown type and the failed load.
        if (type == "cpp") return loadCBundle(context, root, name);
        logBundleRecord(L"bundle", 1, kLogSource, 243, "Unkown bundle type: " + type);
    }
    logBundleRecord(L"bundle", 1, kLogSource, 245, "Load failed: " + folder + "/bundle.xml");
    return nullptr;
}

void BundleManager::unloadAll() {
    std::vector<IBundle*> bundles;
    // The map is copied and emptied before any bundle is stopped. A stop() that calls
    // unregisterBundle then finds no entry, so the map's reference is not released twice and this
    // loop's list is not disturbed.
    for (const auto& entry : bundles_) bundles.push_back(entry.second);
    bundles_.clear();
    for (IBundle* bundle : bundles) {
        std::string name;
        try {
            name = bundle->name();
            bundle->stop();
            bundle->release();
        } catch (...) {
            // One failing bundle does not keep the others from being stopped. The name in the
            // message is empty when name() itself threw.
            logBundleRecord(L"bundle", 1, kLogSource, 210,
                            formatString("unload %s error!", name.c_str()));
        }
    }
}

bool BundleManager::registerBundle(const std::string& name, IBundle* bundle) {
    // Null and an already registered name are refused without taking a reference, so the caller's
    // count is unchanged on false.
    if (bundle == nullptr || !bundles_.emplace(name, bundle).second) return false;
    bundle->addRef();
    return true;
}

void BundleManager::unregisterBundle(const std::string& name) {
    auto found = bundles_.find(name);
    if (found == bundles_.end()) return;
    IBundle* bundle = found->second;
    // The entry goes before the release: if that was the last reference, the map never holds a
    // pointer to a destroyed bundle.
    bundles_.erase(found);
    bundle->release();
}

IComponent* BundleManager::createComponent(const std::string& classId, IComponent* parent) {
    // Unless a fresh creation is asked for, a live singleton is returned at once, without looking
    // up or loading its bundle.
    if (!freshCreation_) {
        if (IComponent* live = liveSingletonOf(classId)) return live;
    }
    std::string bundleName;
    if (!bundleOfClass(classId, bundleName)) return nullptr;
    IBundle* bundle = getBundle(bundleName);
    if (bundle == nullptr) return nullptr;
    try {
        IComponent* component = bundle->createComponentByName(classId, parent);
        // Inside the try on purpose: an exception from the translation step is logged and answered
        // with null just like one from the creation.
        if (component != nullptr) finishCreation(component);
        return component;
    } catch (...) {
        logBundleText(L"Bundle", 1, "ERROR: create component" + classId);
        return nullptr;
    }
}

// The created bit makes a repeated call for one component do nothing. onTranslate goes only to
// classes whose meta object has the translate feature.
void BundleManager::finishCreation(IComponent* component) {
    // Taken atomically: two threads finishing the same component translate it once.
    if (component->runtimeData().setMask(ComponentRuntimeData::kCreatedBit, true)) return;
    if (component->metaObject().hasFeature(names::kTranslateFeature)) {
        void* args[1] = {nullptr};
        component->kpc("onTranslate", args);
    }
}

MetaObject* BundleManager::findMetaObject(const std::string& classId) {
    std::string bundleName;
    if (!bundleOfClass(classId, bundleName)) return nullptr;
    IBundle* bundle = getBundle(bundleName);
    return bundle != nullptr ? bundle->metaObject(classId) : nullptr;
}

const data::Record& BundleManager::findEnumDefine(const std::string& id) {
    std::string bundleName;
    if (!bundleOfClass(id, bundleName)) return data::Record::nil();
    IBundle* bundle = getBundle(bundleName);
    // The bundle looks its defines up by the name without its own prefix: for "kiv.gui.Align" and
    // bundle "kiv.gui", substr(8) leaves "Align". The extra 1 drops the dot.
    return bundle != nullptr ? bundle->enumDefine(id.substr(bundleName.size() + 1))
                             : data::Record::nil();
}

const data::Record& BundleManager::findStructDefine(const std::string& id) {
    std::string bundleName;
    if (!bundleOfClass(id, bundleName)) return data::Record::nil();
    IBundle* bundle = getBundle(bundleName);
    return bundle != nullptr ? bundle->structDefine(id.substr(bundleName.size() + 1))
                             : data::Record::nil();
}

bool BundleManager::findResourceDefine(const std::string& name, std::wstring& path,
                                       DefineType& type) {
    // Runs twice: if the name is unknown, loading its bundle may register it, and the second try
    // finds it. path and type are written only when it is found.
    auto lookup = [&]() {
        auto found = resourceDefines_.find(name);
        if (found == resourceDefines_.end()) return false;
        path = found->second.first;
        type = found->second.second;
        return true;
    };
    if (lookup()) return true;
    std::string bundleName;
    if (!bundleOfResourceName(name, bundleName)) return false;
    if (getBundle(bundleName) == nullptr) return false;
    return lookup();
}

RESULT BundleManager::callStaticService(const std::string& id, void** args) {
    // The bundle is the id up to its second dot: service ids carry more dots than their bundle
    // ("kiv.gui.service.Dialog.about" belongs to "kiv.gui").
    std::string bundleName;
    if (!bundleOfResourceName(id, bundleName)) return RESULT_NO_SERVICE;
    IBundle* bundle = getBundle(bundleName);
    if (bundle == nullptr) return RESULT_NO_SERVICE;
    try {
        return bundle->callService(id, args);
    } catch (...) {
        // An exception from the service is reported with the same code as an unknown service; the
        // caller cannot tell them apart.
        return RESULT_NO_SERVICE;
    }
}

bool BundleManager::addResourceDefine(const std::string& name, const std::wstring& path,
                                      DefineType type) {
    // The first definition of a name stays; a later one changes nothing and gives false.
    return resourceDefines_.emplace(name, std::make_pair(path, type)).second;
}

bool BundleManager::registerValue(const std::string& name, const data::Variant& value) {
    // An empty variant claims the name first, so a duplicate is refused before its value is
    // copied.
    auto inserted = values_.emplace(name, data::Variant());
    if (!inserted.second) return false;
    inserted.first->second.copyFrom(value);
    return true;
}

const data::Variant& BundleManager::findValue(const std::string& name) const {
    // Unlike findResourceDefine, this loads no bundle: a value is found only once it has been
    // registered.
    auto found = values_.find(name);
    return found == values_.end() ? data::Variant::nil() : found->second;
}

void BundleManager::shutdown() {
    // Cleared before unloading, so a bundle that asks for another one while it stops gets null
    // instead of loading it anew.
    alive_ = false;
    unloadAll();
}

const std::wstring& getSystemUserDataFolder() {
    return BundleManager::instance().dataFolder();
}

RESULT callStaticService(const std::string& id, void** args) {
    return BundleManager::instance().callStaticService(id, args);
}

}  // namespace kiv
