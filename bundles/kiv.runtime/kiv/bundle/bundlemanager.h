#pragma once
// The one object through which the runtime reaches bundles: finds a bundle's folder by name,
// loads and runs it once, keeps it until the runtime stops, and answers the lookups that go
// through a bundle.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiv/base/result.h"
#include "kiv/bundle/definelookup.h"
#include "kiv/data/variant.h"
#include "kivcommon/api.h"

namespace kiv {

class IBundle;
class IComponent;
class MetaObject;
namespace data {
class Record;
}  // namespace data

// Loaded bundles by name and the tables bundles fill while they load. Used from the host's main
// thread: bundle loading and the bundle map carry no lock.
class KIV_API BundleManager {
public:
    static BundleManager& instance();

    // The loaded bundle; loads and runs it on first request. Null for an invalid name, a bundle
    // that cannot be loaded, or after shutdown.
    IBundle* getBundle(const std::string& name);
    // Finds, reads and loads the bundle (called by getBundle); null on failure, logged.
    IBundle* loadBundle(const std::string& name);
    // Stops and releases every bundle in name order; the libraries stay loaded.
    void unloadAll();
    // False (no reference taken) when the name is taken; else holds one reference.
    bool registerBundle(const std::string& name, IBundle* bundle);
    // Drops the bundle of that name and its reference; unknown names are ignored.
    void unregisterBundle(const std::string& name);
    // The loaded bundle without loading anything, or null.
    IBundle* loadedBundle(const std::string& name) const;
    std::vector<std::string> loadedBundleNames() const;

    // The bundle folder of a valid name: the base folder, then the search folders of the
    // resource search set, the first that holds a folder of that name. `root` receives the
    // folder searched (ending in '/'), `folder` the bundle's folder.
    bool findBundleFolder(const std::string& name, std::string& folder, std::string& root) const;
    // True when the bundle is loaded or its folder is found; loads and logs nothing, so that a
    // program asks this before it looks up a bundle it can do without.
    bool isAvailable(const std::string& name) const;

    // A component of the class (loading its bundle), or null.
    IComponent* createComponent(const std::string& classId, IComponent* parent);
    // The last step of creating a component by class id: once per component, a class with the
    // translation feature is shown the current language.
    static void finishCreation(IComponent* component);
    MetaObject* findMetaObject(const std::string& classId);
    const data::Record& findEnumDefine(const std::string& id);
    const data::Record& findStructDefine(const std::string& id);
    bool findResourceDefine(const std::string& name, std::wstring& path, DefineType& type);
    // The static service of that full id; RESULT_NO_SERVICE when none answers.
    RESULT callStaticService(const std::string& id, void** args);

    // Resource-define table: the first entry of a name stays.
    bool addResourceDefine(const std::string& name, const std::wstring& path, DefineType type);
    // Data-value table: the first value of a name stays.
    bool registerValue(const std::string& name, const data::Variant& value);
    const data::Variant& findValue(const std::string& name) const;

    const std::wstring& dataFolder() const { return dataFolder_; }
    // The program folder (with its trailing separator), set when the runtime starts.
    void setProgramFolder(const std::string& folder);
    const std::string& programFolder() const { return programFolder_; }
    const std::wstring& programFolderWide() const { return programFolderWide_; }

    // Cleared when the runtime stops: from then on a live singleton is answered by id without
    // loading its bundle.
    void setFreshCreation(bool on) { freshCreation_ = on; }
    bool freshCreation() const { return freshCreation_; }
    bool isAlive() const { return alive_; }
    // Library unload: no bundle can be loaded or found any more; every bundle is unloaded.
    void shutdown();

    BundleManager(const BundleManager&) = delete;
    BundleManager& operator=(const BundleManager&) = delete;

private:
    BundleManager();
    ~BundleManager() = default;

    std::wstring dataFolder_;
    std::string programFolder_;
    std::wstring programFolderWide_;
    std::map<std::string, IBundle*> bundles_;
    std::map<std::string, std::pair<std::wstring, DefineType>> resourceDefines_;
    std::map<std::string, data::Variant> values_;
    bool alive_ = true;
    bool freshCreation_ = true;
};

// The runtime's data folder.
KIV_API const std::wstring& getSystemUserDataFolder();
// BundleManager::callStaticService on the process-wide manager.
KIV_API RESULT callStaticService(const std::string& id, void** args);

}  // namespace kiv
