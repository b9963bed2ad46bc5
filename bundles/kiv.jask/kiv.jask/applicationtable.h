#pragma once
// ApplicationTable: the applications read from their manifests, one per id, each with the
// service components its manifest starts. What it asks of the process (creating components,
// publishing services, aliases, the log, the trust of a folder) goes through a ServiceHost.

#include <map>
#include <memory>
#include <string>

#include "kiv.jask/manifest.h"

namespace kiv::data {
class Record;
}

namespace kiv::jask {

class ServiceHost {
public:
    virtual ~ServiceHost() = default;
    virtual IComponent* createComponent(const std::string& componentId) = 0;
    virtual void releaseComponent(IComponent* component) = 0;
    virtual void publish(const std::string& fullName, IComponent* component,
                         const std::string& service) = 0;
    virtual bool aliasExists(const std::wstring& alias) = 0;
    virtual void registerAlias(const std::wstring& alias, const std::wstring& folder) = 0;
    // True when the manifest may start code: owned by this user (or root), not writable by
    // the group or others, nor is its folder.
    virtual bool isTrusted(const std::wstring& manifestPath) = 0;
    // A line for the log channel "JASKlication".
    virtual void log(const std::wstring& text) = 0;
};

class ApplicationTable {
public:
    explicit ApplicationTable(ServiceHost& host) : host_(host) {}
    ~ApplicationTable();
    ApplicationTable(const ApplicationTable&) = delete;
    ApplicationTable& operator=(const ApplicationTable&) = delete;

    // Reads the manifests of the listed folders (children with a wide "path").
    void loadApplications(const data::Record& list);
    // One child per application in id order: keyword the name, "name" and "version".
    void applications(data::Record& out) const;
    const ApplicationInfo* find(const std::wstring& id) const;
    int count() const { return static_cast<int>(table_.size()); }

private:
    void loadFolder(const std::wstring& folder);
    void startServices(ApplicationInfo& info);
    void releaseServices(ApplicationInfo& info);

    ServiceHost& host_;
    std::map<std::wstring, std::unique_ptr<ApplicationInfo>> table_;
};

}  // namespace kiv::jask
