#include "kiv.pxl/project/systemdeploythread.h"

#include <filesystem>
#include <system_error>

#include "kiv/data/record.h"
#include "kiv/support/folderutils.h"
#include "kivcommon/pathguard.h"

namespace kiv::pxl {

namespace {

constexpr const char* kDependList = "dependPxlLibFileList";

using deploy::endsWithSeparator;
using deploy::foldersOverlap;

}  // namespace

SystemDeployThread::~SystemDeployThread() {
    cancel();
}

void SystemDeployThread::setConfig(const std::wstring& configPath, IComponent* owner,
                                   const std::wstring& projectName,
                                   const std::wstring& projectFolder) {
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
    const std::wstring system = deploy::resolvedResource(L":sys");

    // Nothing is deleted when a source and its target overlap: the copy would eat its source.
    bool refused = false;
    if (projectName_.empty() || !kivcommon::staysInsideFolder(projectName_) ||
        projectName_.find_first_of(L"/\\") != std::wstring::npos) {
        postText(L"错误：工程名称不合法：" + projectName_);
        refused = true;
    } else if (!projectFolder_.empty() && foldersOverlap(projectFolder_, project)) {
        postText(L"错误：发布路径与工程路径重叠：" + project);
        refused = true;
    }
    if (!system.empty() && foldersOverlap(system, systemTarget)) {
        postText(L"错误：发布路径与系统路径重叠：" + systemTarget);
        refused = true;
    }
    if (refused) {
        noteFailure();
        return;
    }

    bool exists = false;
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
    deployDependentFiles(config.const_at(kDependList), deployPath);
}

}  // namespace kiv::pxl
