#include "kiv.jask/manifest.h"

#include "kiv/data/record.h"

namespace kiv::jask {

namespace {

void readText(const data::Record& record, const char* key, std::wstring& out) {
    std::wstring value;
    if (record.getValueByName(key, value)) out = value;
}

void readNarrow(const data::Record& record, const char* key, std::string& out) {
    std::string value;
    if (record.getValueByName(key, value)) out = value;
}

void readServices(const data::Record& services, ApplicationInfo& info,
                  void (*duplicateService)(const ApplicationInfo&, const std::string&)) {
    info.services.clear();
    for (unsigned int i = 0; i < services.count(); ++i) {
        const data::Record& child = services.const_at(i);
        std::string componentId;
        if (!child.getValueByName("name", componentId)) continue;
        if (info.services.count(componentId) != 0) {
            if (duplicateService != nullptr) duplicateService(info, componentId);
            continue;
        }
        ServiceEntry entry;
        entry.componentId = componentId;
        for (unsigned int s = 0; s < child.count(); ++s) {
            const data::Record& service = child.const_at(s);
            std::string serviceName;
            if (service.keyword() != "service" || !service.getValueByName("name", serviceName)) {
                continue;
            }
            entry.services[componentId + "." + serviceName] = serviceName;
        }
        info.services.emplace(componentId, std::move(entry));
    }
}

void readDependencies(const data::Record& section, const char* keyword, bool matchRequired,
                      std::vector<ApplicationDependency>& out) {
    out.clear();
    for (unsigned int i = 0; i < section.count(); ++i) {
        const data::Record& child = section.const_at(i);
        if (child.keyword() != keyword) continue;
        ApplicationDependency dependency;
        dependency.match = "compatible";
        if (!child.getValueByName("id", dependency.id) ||
            !child.getValueByName("version", dependency.version)) {
            continue;
        }
        const bool hasMatch = child.getValueByName("match", dependency.match);
        if (matchRequired && !hasMatch) continue;
        out.push_back(std::move(dependency));
    }
}

}  // namespace

std::wstring withoutTrailingSeparator(const std::wstring& path) {
    if (!path.empty() && (path.back() == L'/' || path.back() == L'\\')) {
        return path.substr(0, path.size() - 1);
    }
    return path;
}

bool isPlainApplicationId(const std::wstring& id) {
    return !id.empty() && id.find_first_of(L"/\\:") == std::wstring::npos &&
           id.find(L"..") == std::wstring::npos;
}

bool readManifest(ApplicationInfo& info,
                  void (*duplicateService)(const ApplicationInfo&, const std::string&)) {
    data::Record manifest;
    if (!manifest.loadFromRecordFile(info.manifestPath)) return false;
    const data::Record& base = manifest.at("baseinfo");
    if (!base.getValueByName("id", info.id)) return false;
    readText(base, "provider-name", info.providerName);
    readText(base, "name", info.name);
    readNarrow(base, "version", info.version);
    readText(base, "description", info.description);

    const data::Record& start = manifest.at("start-info");
    readText(start, "language-alias", info.languageAlias);
    readText(start, "title", info.title);
    readText(start, "start-module", info.startModule);
    readText(start, "sitemap", info.sitemap);
    float level = 0;
    if (start.getValueByName("log-level", level)) info.logLevel = level;

    info.initParameters.clear();
    const data::Record& parameters = manifest.at("init-params");
    for (unsigned int i = 0; i < parameters.count(); ++i) {
        const data::Record& child = parameters.const_at(i);
        std::wstring name;
        const data::Variant& value = child.getValueByName("value");
        if (!child.getValueByName("name", name) || !value.isValid()) continue;
        info.initParameters[name] = value;
    }
    readServices(manifest.at("services"), info, duplicateService);
    readDependencies(manifest.at("requires"), "jask", false, info.requirements);
    readDependencies(manifest.at("libs"), "lib", true, info.libs);
    return true;
}

}  // namespace kiv::jask
