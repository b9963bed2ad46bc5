#include "kiv/bundle/definelookup.h"

#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/bundle/bundlemanager.h"
#include "kiv/bundle/classrelation.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/host/resourcepath.h"

namespace kiv {

namespace {

// The non-empty dotted parts of a name.
std::vector<std::string> dottedParts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('.', start);
        if (end == std::string::npos) end = name.size();
        if (end > start) parts.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

bool bundleOfResourceName(const std::string& name, std::string& bundle) {
    const size_t first = name.find('.');
    if (first == std::string::npos) return false;
    const size_t second = name.find('.', first + 1);
    if (second == std::string::npos) return false;
    bundle = name.substr(0, second);
    return true;
}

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
    const std::vector<std::string> parts = dottedParts(name);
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
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return DEFINE_UNKNOWN;
    if (manager.getBundle(name.substr(0, dot)) != nullptr && relations.contains(name)) {
        return DEFINE_CLASS;
    }
    return DEFINE_UNKNOWN;
}

}  // namespace kiv
