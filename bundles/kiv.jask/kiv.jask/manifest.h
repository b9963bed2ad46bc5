#pragma once
// An application manifest ("info.jask"): what an application folder says about itself, read
// from its record file.

#include <map>
#include <string>
#include <vector>

#include "kiv/data/variant.h"

namespace kiv {
class IComponent;
}

namespace kiv::jask {

inline constexpr const wchar_t* kManifestName = L"info.jask";

struct ApplicationDependency {
    std::wstring id;
    std::string version;
    std::string match;
};

// One component a manifest starts, with its services: full name ("<component>.<service>") ->
// service name.
struct ServiceEntry {
    std::string componentId;
    std::map<std::string, std::string> services;
};

struct ApplicationInfo {
    std::wstring id;
    std::wstring providerName;
    std::wstring name;
    std::string version;
    std::wstring description;
    std::map<std::wstring, data::Variant> initParameters;
    std::map<std::string, ServiceEntry> services;
    std::vector<IComponent*> serviceComponents;
    std::vector<ApplicationDependency> requirements;
    std::vector<ApplicationDependency> libs;
    std::wstring folder;
    std::wstring manifestPath;
    std::wstring languageAlias;
    std::wstring title;
    std::wstring startModule;
    std::wstring sitemap;
    float logLevel = 0;
};

// Fills the entry from its manifest path; false when the file cannot be read or has no
// "baseinfo" "id". `duplicateService` hears of a component id listed twice under "services".
bool readManifest(ApplicationInfo& info,
                  void (*duplicateService)(const ApplicationInfo&, const std::string&) = nullptr);

// One trailing separator ('/' or '\') removed.
std::wstring withoutTrailingSeparator(const std::wstring& path);

// An id that may name a resource alias and a folder: not empty, no '/', '\', ':' and no "..".
bool isPlainApplicationId(const std::wstring& id);

}  // namespace kiv::jask
