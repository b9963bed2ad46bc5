#include "kiv/bundle/definelookup.h"

#include <vector>

#include "kiv/base/bundlename.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv {

bool addResourceDefine(const std::string& name, const std::wstring& path, DefineType type) {
    return BundleManager::instance().addResourceDefine(name, path, type);
}

bool getResourceDefine(const std::string& name, std::wstring& path) {
    std::wstring wideName;
    ansiToUnicode(name, wideName);
    std::wstring found;
    if (ResourcePathSet::instance().resolve(wideName, found, true)) {
        path = found;
        return true;
    }
    DefineType type = DEFINE_UNKNOWN;
    return BundleManager::instance().findResourceDefine(name, path, type);
}

const data::Variant& getDataResource(const std::string& name) {
    BundleManager& manager = BundleManager::instance();
    const data::Variant& value = manager.findValue(name);
    if (value.isValid()) return value;
    std::string bundle;
    if (!bundleOfResourceName(name, bundle) || manager.getBundle(bundle) == nullptr) {
        return data::Variant::nil();
    }
    return manager.findValue(name);
}

const MetaObject* getMetaObject(const std::string& classId) {
    return BundleManager::instance().findMetaObject(classId);
}

const data::Record& getEnumDefine(const std::string& name) {
    return BundleManager::instance().findEnumDefine(name);
}

const data::Record& getStructDefine(const std::string& name) {
    return BundleManager::instance().findStructDefine(name);
}

DefineType getDefineType(const std::string& name) {
    std::vector<std::string> parts;
    splitString(name, '.', parts);
    if (parts.size() >= 4 && parts[3] == "feature") return DEFINE_FEATURE;
    BundleManager& manager = BundleManager::instance();
    std::wstring path;
    DefineType type = DEFINE_UNKNOWN;
    if (manager.findResourceDefine(name, path, type)) return type;
    if (manager.findEnumDefine(name).isValid()) return DEFINE_ENUM;
    if (manager.findStructDefine(name).isValid()) return DEFINE_STRUCT;
    if (manager.findMetaObject(name) != nullptr) return DEFINE_COMPONENT;
    const ClassRelationTable& relations = ClassRelationTable::instance();
    if (relations.contains(name)) return DEFINE_CLASS;
    std::string bundle;
    if (!bundleOfClass(name, bundle)) return DEFINE_UNKNOWN;
    if (manager.getBundle(bundle) != nullptr && relations.contains(name)) {
        return DEFINE_CLASS;
    }
    return DEFINE_UNKNOWN;
}

}  // namespace kiv
