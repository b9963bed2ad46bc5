// Installs the bundle manager's entries in the component services while the library loads, and
// unloads every bundle when the library unloads.

#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/component/componentservices.h"

namespace kiv {

namespace {

bool loadBundleByName(const std::string& name) {
    return BundleManager::instance().getBundle(name) != nullptr;
}

bool isRelatedClass(const std::string& wanted, const std::string& interfaceId) {
    return ClassRelationTable::instance().check(wanted, interfaceId);
}

// The bundle manager's part of the library's lifetime.
struct BundleManagerLifetime {
    BundleManagerLifetime() {
        BundleManager::instance();
        ClassRelationTable::instance();
        ComponentServices& services = componentServices();
        services.loadBundle = loadBundleByName;
        services.isRelatedClass = isRelatedClass;
        services.finishCreation = BundleManager::finishCreation;
    }
    ~BundleManagerLifetime() { BundleManager::instance().shutdown(); }
};

const BundleManagerLifetime lifetime;

}  // namespace

}  // namespace kiv
