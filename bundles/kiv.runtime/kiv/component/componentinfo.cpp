#include "kiv/component/componentinfo.h"

#include "kiv/base/codepage.h"
#include "kiv/component/componentfactory.h"
#include "kiv/component/componentservices.h"
#include "kiv/data/record.h"

namespace kiv {

namespace {

constexpr size_t kMinIdLength = 3;

bool isModuleUrl(const std::string& id) {
    return !id.empty() && id[0] == ':';
}

// "m:" and a dotted module id.
bool isPrefixedModuleId(const std::string& id) {
    return id.compare(0, 2, "m:") == 0;
}

bool isModuleFile(const std::string& id) {
    return id.size() >= 3 && id.compare(id.size() - 3, 3, ".jm") == 0;
}

IComponent* createModule(const std::string& url, IComponent* parent) {
    auto create = componentServices().createModule;
    return create ? create(url, parent) : nullptr;
}

IComponent* createModuleByUrl(const std::string& path, IComponent* parent) {
    auto create = componentServices().createModuleByUrl;
    if (create == nullptr) return nullptr;
    std::wstring widePath;
    ansiToUnicode(path, widePath);
    return create(widePath, parent);
}

// A module url or a class id; module files are left out.
IComponent* createByIdOrUrl(const std::string& id, IComponent* parent) {
    if (isModuleUrl(id)) return createModule(id, parent);
    return ComponentFactory::instance().createComponent(id, parent);
}

}  // namespace

ComponentInfo& ComponentInfo::operator=(const ComponentInfo& other) {
    if (this != &nil()) id_ = other.id_;
    return *this;
}

ComponentInfo& ComponentInfo::nil() {
    static ComponentInfo* nilInfo = new ComponentInfo();
    return *nilInfo;
}

IComponent* ComponentInfo::create(IComponent* parent) const {
    if (this == &nil() || id_.empty()) return nullptr;
    return createByIdOrUrl(id_, parent);
}

IComponent* ComponentInfo::createBy(const std::string& id, IComponent* parent) {
    if (id.size() < kMinIdLength) return nullptr;
    return createByIdOrUrl(id, parent);
}

IComponent* ComponentInfo::createBy(const std::wstring& id, IComponent* parent) {
    std::string narrow;
    unicodeToAnsi(id, narrow);
    return createBy(narrow, parent);
}

bool ComponentInfo::writeAsProperty(const std::string& name, data::Record& record) const {
    record.setValueByName(name, id_, true);
    return true;
}

bool ComponentInfo::readAsProperty(const std::string& name, const data::Record& record) {
    if (this == &nil()) return false;
    return record.getValueByName(name, id_);
}

bool isModuleId(const std::string& id) {
    return isModuleUrl(id) || isPrefixedModuleId(id) || isModuleFile(id);
}

IComponent* createComponent(const std::string& id, IComponent* parent) {
    if (id.size() < kMinIdLength) return nullptr;
    if (isModuleUrl(id)) return createModule(id, parent);
    // createModule asks the factory for a registered "m:" class first.
    if (isPrefixedModuleId(id)) return createModule(id, parent);
    if (isModuleFile(id)) return createModuleByUrl(id, parent);
    return ComponentFactory::instance().createComponent(id, parent);
}

IComponent* createComponent(const std::wstring& id, IComponent* parent) {
    std::string narrow;
    unicodeToAnsi(id, narrow);
    return createComponent(narrow, parent);
}

}  // namespace kiv
