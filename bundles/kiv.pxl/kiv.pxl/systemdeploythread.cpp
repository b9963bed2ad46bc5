/*
 * Publishes a project on a worker thread: run() loads the configuration, deploy() replaces the
 * project and system folders below the deploy path, and deployLibraryFiles() adds the listed
 * library files. Names and overlaps are checked before the first deletion, and files are counted
 * before the first copy. Most problems are posted as text and noted as failures while the work
 * goes on; an unreadable configuration, an empty deploy path or a refused target ends it early.
 * Cancellation is checked between the stages.
 */
#include "kiv.pxl/systemdeploythread.h"

#include <filesystem>
#include <system_error>

#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/support/folderutils.h"
#include "kivcommon/pathguard.h"
#include "kx/base/resource.h"

namespace kiv::pxl {

namespace {

constexpr const char* kDependList = "dependPxlLibFileList";
constexpr const wchar_t* kLibAlias = L":lib";

bool endsWithSeparator(const std::wstring& path) {
    return !path.empty() && (path.back() == L'/' || path.back() == L'\\');
}

// The real location of a path: links of its existing part followed, the rest made lexical.
std::filesystem::path realLocation(const std::wstring& path) {
    std::string native;
    unicodeToUtf8(path, native);
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(native, error);
    // The target often does not exist yet, which a strict canonical path would reject. Links are
    // followed so that a target reached through a link to the source still counts as overlapping.
    std::filesystem::path real = std::filesystem::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : real;
}

// True when one of the two folders lies inside the other, or they are the same.
bool overlaps(const std::wstring& a, const std::wstring& b) {
    const std::filesystem::path realA = realLocation(a);
    const std::filesystem::path realB = realLocation(b);
    // Both directions matter: deleting a target that encloses the source removes the source, and a
    // target inside the source would be copied into itself.
    return kivcommon::isWithinFolder(realA, realB) || kivcommon::isWithinFolder(realB, realA);
}

std::wstring resolved(const std::wstring& url) {
    std::wstring path;
    return kx::getResourceUrl(url, path) ? path : std::wstring();
}

}  // namespace

SystemDeployThread::~SystemDeployThread() {
    cancel();
}

void SystemDeployThread::setConfig(const std::wstring& configPath, IComponent* owner,
                                   const std::wstring& projectName,
                                   const std::wstring& projectFolder) {
    // run() reads these members without a lock, so they have to be set before the worker starts.
    configPath_ = configPath;
    projectName_ = projectName;
    projectFolder_ = projectFolder;
    setOwner(owner);
}

void SystemDeployThread::run() {
    if (owner() == nullptr) return;
    resetCounters(0);
    data::Record config;
    if (!config.loadFromRecordFile(configPath_)) {
        postText(L"错误：读取系统发布信息失败！");
        postText(L"系统发布失败");
        postProgress(100);
        return;
    }
    std::wstring deployPath;
    config.getValueByName("deployPath", deployPath);
    // With an empty path the targets built in deploy() would start at the root of the file system,
    // as in "/pxl/prj/demo".
    if (deployPath.empty()) {
        postText(L"错误：系统发布路径为空！");
        postText(L"系统发布失败");
        postProgress(100);
        return;
    }
    deploy(config);
    if (!cancelled()) finish();
}

void SystemDeployThread::deploy(const data::Record& config) {
    std::wstring root;
    config.getValueByName("deployPath", root);
    const std::wstring project =
        root + (endsWithSeparator(root) ? L"" : L"/") + L"pxl/prj/" + projectName_;
    const std::wstring systemTarget = root + L"/pxl/sys";
    const std::wstring system = resolved(L":sys");

    // Nothing is deleted when a source and its target overlap: the copy would eat its source.
    bool refused = false;
    // The name becomes the last part of a folder that is deleted with its contents, so it must be
    // one plain folder name: "demo" passes, "a/b" is refused.
    if (projectName_.empty() || !kivcommon::staysInsideFolder(projectName_) ||
        projectName_.find_first_of(L"/\\") != std::wstring::npos) {
        postText(L"错误：工程名称不合法：" + projectName_);
        refused = true;
    } else if (!projectFolder_.empty() && overlaps(projectFolder_, project)) {
        postText(L"错误：发布路径与工程路径重叠：" + project);
        refused = true;
    }
    // Tested apart from the project checks, so one run reports both problems before it gives up.
    if (!system.empty() && overlaps(system, systemTarget)) {
        postText(L"错误：发布路径与系统路径重叠：" + systemTarget);
        refused = true;
    }
    if (refused) {
        noteFailure();
        return;
    }

    bool exists = false;
    // The old copy goes first, so files since removed from the project do not linger in the
    // published folder.
    if (directoryUtil().folderExists(project, exists) && exists) {
        deleteFolder(project, true);
        postText(L"删除" + project);
    }
    resetCounters(0);
    if (!projectFolder_.empty()) addToTotal(countFiles(QString::fromStdWString(projectFolder_)));
    if (!system.empty()) addToTotal(countFiles(QString::fromStdWString(system)));
    addToTotal(static_cast<int>(config.const_at(kDependList).count()));

    if (!projectFolder_.empty()) {
        copyFolder(QString::fromStdWString(projectFolder_), QString::fromStdWString(project));
    } else {
        postText(L"Error:工程路径为空.");
        noteFailure();
    }
    // Leaving here after a cancel keeps the published system folder as it was; the next step would
    // delete it.
    if (cancelled()) return;
    deleteFolder(systemTarget, true);
    if (!system.empty()) {
        copyFolder(QString::fromStdWString(system), QString::fromStdWString(systemTarget));
    } else {
        postText(L"Error:sys为空.");
        noteFailure();
    }
    if (cancelled()) return;
    deployLibraryFiles(config, root);
}

void SystemDeployThread::deployLibraryFiles(const data::Record& config,
                                            const std::wstring& deployPath) {
    const data::Record& list = config.const_at(kDependList);
    for (unsigned int i = 0; i < list.count() && !cancelled(); ++i) {
        std::wstring url;
        list.const_at(i).getValueByName("url", url);
        // The alias has 4 characters and its separator 1, hence the 5 below: ":lib/a/b.js" gives
        // "a/b.js", while ":lib" and ":lib/" both give an empty path and are refused.
        const std::size_t at = url.find(kLibAlias);
        // The part after ":lib/" becomes a path below pxl/lib: it must stay there.
        const std::wstring relative =
            at == std::wstring::npos || url.size() < at + 5 ? std::wstring() : url.substr(at + 5);
        if (relative.empty() || !kivcommon::staysInsideFolder(relative) ||
            relative.find(L'\\') != std::wstring::npos) {
            postText(L"Error:引用文件" + url + L"不合法.");
            noteFailure();
            // A bad entry costs one noted failure; the remaining entries are still copied.
            continue;
        }
        const std::wstring source = resolved(url);
        if (source.empty()) {
            postText(L"Error:引用文件" + url + L"不存在.");
            noteFailure();
            continue;
        }
        copyFile(source, deployPath + L"/pxl/lib/" + relative);
    }
}

}  // namespace kiv::pxl
