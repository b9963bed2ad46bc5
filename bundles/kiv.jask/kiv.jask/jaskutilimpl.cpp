#include "kiv.jask/jaskutilimpl.h"

#include <QFileInfo>
#include <vector>

#include "kiv/base/textutils.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/rmi/rmiservicetable.h"
#include "kivcommon/privatefile.h"

namespace kiv::jask {

namespace {

constexpr const wchar_t* kJaskLogChannel = L"JASKlication";

std::wstring trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    const std::size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

// The process as the application table sees it: components by id, held through handles so
// that a component released elsewhere is never released twice.
class JaskUtilImpl::RuntimeHost : public ServiceHost {
public:
    IComponent* createComponent(const std::string& componentId) override {
        IComponent* component = kiv::createComponent(componentId, nullptr);
        if (component == nullptr) return nullptr;
        auto handle = std::make_unique<Component>();
        handle->____attach(component);
        if (!handle->isValid()) return nullptr;
        handles_.push_back(std::move(handle));
        return component;
    }
    void releaseComponent(IComponent* component) override {
        for (auto it = handles_.begin(); it != handles_.end(); ++it) {
            if ((*it)->component() == component) {
                (*it)->release();
                handles_.erase(it);
                return;
            }
        }
    }
    void publish(const std::string& fullName, IComponent* component,
                 const std::string& service) override {
        registerSharedServiceToRMI(fullName, component, service);
    }
    bool aliasExists(const std::wstring& alias) override {
        ResourceAlias found;
        return ResourcePathSet::instance().aliases().findAlias(alias, found);
    }
    void registerAlias(const std::wstring& alias, const std::wstring& folder) override {
        appendResourceAlias(alias, folder);
    }
    bool isTrusted(const std::wstring& manifestPath) override {
        return kivcommon::isPrivateFile(toString(manifestPath));
    }
    void log(const std::wstring& text) override { logWriteRecord(kJaskLogChannel, text, 3); }

private:
    std::vector<std::unique_ptr<Component>> handles_;
};

JaskUtilImpl::JaskUtilImpl(MetaObject* meta, IComponent* parent)
    : host_(std::make_unique<RuntimeHost>()), table_(*host_) {
    runtimeData().create(meta, this, parent, true);
}

JaskUtilImpl::~JaskUtilImpl() {
    runtimeData().release();
}

RESULT JaskUtilImpl::addResourcePaths(const data::Record& list) {
    for (unsigned int i = 0; i < list.count(); ++i) {
        const data::Record& child = list.const_at(i);
        std::wstring path;
        if (!child.getValueByName("path", path)) continue;
        path = withoutTrailingSeparator(path);
        if (!QFileInfo::exists(QString::fromStdWString(path))) continue;
        std::wstring info;
        child.getValueByName("info", info);
        appendResourcePath(path + L"/", info);
    }
    return RESULT_OK;
}

RESULT JaskUtilImpl::loadApplications(const data::Record& list) {
    table_.loadApplications(list);
    return RESULT_OK;
}

RESULT JaskUtilImpl::setLibraryPath(const data::Record& setting) {
    std::wstring path;
    if (setting.getValueByName("path", path)) libraryPath_ = path;
    std::wstring resolved;
    if (!libraryPath_.empty() && getResourceUrl(libraryPath_, resolved)) {
        appendResourceAlias(L"lib", libraryPath_);
    }
    return RESULT_OK;
}

RESULT JaskUtilImpl::configure(const data::Record& configuration) {
    addResourcePaths(configuration.at("bundles"));
    appendJaskResourceAlias(L"lib", L"kproject");
    readAliases(configuration.at("aliases"));
    return RESULT_OK;
}

void JaskUtilImpl::readAliases(const data::Record& aliases) {
    for (unsigned int i = 0; i < aliases.count(); ++i) {
        const data::Record& alias = aliases.const_at(i);
        std::wstring name;
        std::wstring path;
        if (alias.keyword() != "alias" || !alias.getValueByName("name", name) ||
            !alias.getValueByName("path", path)) {
            continue;
        }
        name = trimmed(name);
        std::wstring folder;
        if (!getResourceUrl(path, folder, true) ||
            !QFileInfo(QString::fromStdWString(folder)).isDir()) {
            continue;
        }
        appendResourceAlias(name, folder);
        aliases_[name] = folder;
    }
}

RESULT JaskUtilImpl::aliasPath(const std::wstring& alias, std::wstring& folder) {
    auto found = aliases_.find(alias);
    if (found == aliases_.end()) return RESULT_NONE;
    folder = found->second;
    return RESULT_OK;
}

RESULT JaskUtilImpl::applications(data::Record& out) {
    table_.applications(out);
    return RESULT_OK;
}

}  // namespace kiv::jask
