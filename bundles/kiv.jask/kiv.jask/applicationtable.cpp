/*
 * Finds applications in a list of folders, keeps them by id and runs the components behind their
 * services. Each folder goes through loadFolder, which reads the manifest, checks the id, enters
 * the application and registers its alias before startServices creates and publishes. Logging,
 * aliases and component lifetimes are left to the host.
 */
#include "kiv.jask/applicationtable.h"

#include <QDir>
#include <QFileInfo>

#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/support/format.h"

namespace kiv::jask {

namespace {

// Aliases the platform keeps for itself; an application id never takes one.
constexpr const wchar_t* kReservedAliases[] = {L"lib", L"kiv", L"sys", L"prj", L"template"};

// The host of the manifest being read, for the duplicate-service report.
thread_local ServiceHost* readingHost = nullptr;

// The callback is given no host, so it takes the one loadFolder puts in readingHost around
// readManifest; outside that call it does nothing.
void reportDuplicateService(const ApplicationInfo& info, const std::string& componentId) {
    if (readingHost == nullptr) return;
    readingHost->log(formatWString(L"错误：JASK: id=%ls服务注册中工业件%ls出现重复!\n",
                                   info.id.c_str(), toWString(componentId).c_str()));
}

bool isReservedAlias(const std::wstring& id) {
    for (const wchar_t* reserved : kReservedAliases) {
        if (id == reserved) return true;
    }
    return false;
}

}  // namespace

// Components go back through host_, which must therefore outlive the table.
ApplicationTable::~ApplicationTable() {
    for (auto& entry : table_) releaseServices(*entry.second);
}

const ApplicationInfo* ApplicationTable::find(const std::wstring& id) const {
    auto found = table_.find(id);
    return found != table_.end() ? found->second.get() : nullptr;
}

// An entry without a path is skipped, and a folder that fails is logged without stopping the ones
// after it.
void ApplicationTable::loadApplications(const data::Record& list) {
    for (unsigned int i = 0; i < list.count(); ++i) {
        std::wstring path;
        if (!list.const_at(i).getValueByName("path", path)) continue;
        loadFolder(withoutTrailingSeparator(path));
    }
}

void ApplicationTable::loadFolder(const std::wstring& folder) {
    const QString qfolder = QString::fromStdWString(folder);
    if (!QFileInfo::exists(qfolder)) {
        host_.log(formatWString(L"错误：JASKRoot路径：%ls不存在!\n", folder.c_str()));
        return;
    }
    // Files directly in the folder only, the name compared exactly.
    const QFileInfo manifestFile(QDir(qfolder), QString::fromStdWString(kManifestName));
    // A folder without a manifest is passed over without a message, unlike a missing folder.
    if (!manifestFile.isFile()) return;

    auto info = std::make_unique<ApplicationInfo>();
    info->folder = folder;
    info->manifestPath = folder + L"/" + kManifestName;
    readingHost = &host_;
    const bool read = readManifest(*info, &reportDuplicateService);
    readingHost = nullptr;
    if (!read) {
        host_.log(formatWString(L"错误：解析%ls的__jask.info文件出现错误!\n",
                                info->manifestPath.c_str()));
        return;
    }
    // The id becomes an alias and a folder name: a plain name that no alias has yet.
    if (!isPlainApplicationId(info->id) || isReservedAlias(info->id) ||
        table_.count(info->id) != 0 || host_.aliasExists(info->id)) {
        host_.log(formatWString(L"错误：JASK的ID出现重复：%ls!\n", info->id.c_str()));
        return;
    }
    // The reference is taken before the move empties `info`. The object stays where it is on the
    // heap, so `entry` remains valid in the table.
    ApplicationInfo& entry = *info;
    table_.emplace(entry.id, std::move(info));
    host_.registerAlias(entry.id, folder);
    host_.log(formatWString(L"注册应用%ls：%ls\n", entry.id.c_str(), folder.c_str()));
    // This check follows the registration on purpose of order: an application refused here keeps
    // its table entry and alias, but none of its components is created.
    if (!host_.isTrusted(entry.manifestPath)) {
        host_.log(formatWString(L"应用%ls的目录可被他人修改，不启动其服务\n", entry.id.c_str()));
        return;
    }
    startServices(entry);
}

// Clearing the list keeps a second call, such as the destructor's, from releasing a component
// twice.
void ApplicationTable::releaseServices(ApplicationInfo& info) {
    for (IComponent* component : info.serviceComponents) host_.releaseComponent(component);
    info.serviceComponents.clear();
}

void ApplicationTable::startServices(ApplicationInfo& info) {
    // Starting again first gives back the components of an earlier start, so they do not pile up.
    releaseServices(info);
    for (const auto& [componentId, entry] : info.services) {
        IComponent* component = host_.createComponent(componentId);
        if (component == nullptr) {
            host_.log(formatWString(L"工业件%ls创建失败！", toWString(componentId).c_str()));
            // Only this component's services are left out; the others still start.
            continue;
        }
        // Noted before publishing, so releaseServices will give it back. One component serves all
        // the services of its entry.
        info.serviceComponents.push_back(component);
        for (const auto& [fullName, service] : entry.services) {
            host_.publish(fullName, component, service);
            host_.log(formatWString(L"注册服务%ls\n", toWString(fullName).c_str()));
        }
    }
}

// Earlier content of `out` is dropped. The child's keyword is the application's name, not its id,
// and applications whose services were not started are listed too.
void ApplicationTable::applications(data::Record& out) const {
    out.clear();
    for (const auto& entry : table_) {
        const ApplicationInfo& info = *entry.second;
        data::Record& child = out.push(toString(info.name));
        child.setValueByName("name", info.name, true);
        child.setValueByName("version", info.version, true);
    }
}

}  // namespace kiv::jask
