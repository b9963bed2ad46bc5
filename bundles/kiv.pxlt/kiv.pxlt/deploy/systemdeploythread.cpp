/*
 * Copies drawings, library and system files into a deploy folder in a run that can be cancelled.
 * setConfig stores the configuration, run checks the deploy path, and deploy does the work: it
 * refuses overlapping folders, clears old output, sets the progress total and then copies group by
 * group. A file with an unusable path is reported and noted as a failure without stopping the
 * others. Cancellation is checked between files and between groups.
 */
#include "kiv.pxlt/deploy/systemdeploythread.h"

#include <QFileInfo>
#include <QString>

#include "kiv.pxlt/deploy/librarydeploylist.h"
#include "kiv/base/textutils.h"
#include "kiv/support/folderutils.h"
#include "kivcommon/pathguard.h"
#include "kivdeploy/deploylist.h"

namespace kiv::pxlt {

namespace {

constexpr const char* kExternalList = "externalPxlFileList";
constexpr const char* kLibraryList = "pxlLibFileList";
constexpr const char* kDependentList = "dependPxlLibFileList";

// A relative path that stays below the folder it is joined to.
bool isInnerPath(const std::wstring& relative) {
    // "a/b.pxl" passes; an empty text, "/a.pxl" and "a\b.pxl" do not.
    return !relative.empty() && relative.front() != L'/' &&
           kivcommon::staysInsideFolder(relative) && relative.find(L'\\') == std::wstring::npos;
}

}  // namespace

SystemDeployThread::~SystemDeployThread() {
    // Has to happen in this destructor: the base class's own runs only after config_ is gone.
    cancel();
}

void SystemDeployThread::setConfig(const data::Record& config, IComponent* owner) {
    // The run reads config_ without a lock, so a call during a run is ignored, and the caller is
    // not told.
    if (isRunning()) return;
    config_.copyFrom(config, true);
    setOwner(owner);
}

void SystemDeployThread::run() {
    if (owner() == nullptr) return;
    resetCounters(0);
    std::wstring deployPath;
    config_.getValueByName("deployPath", deployPath);
    if (deployPath.empty()) {
        postText(L"错误：系统发布路径为空！");
        postText(L"系统发布失败");
        // This branch returns before finish(), so it brings the progress to its end itself.
        postProgress(100);
        return;
    }
    deploy(deployPath);
    if (!cancelled()) finish();
}

// Looks at every source before answering, so each overlap gets its own message, while the failure
// is noted once.
bool SystemDeployThread::checkFolders(const std::wstring& deployPath, const std::wstring& library,
                                      const std::wstring& system) {
    bool refused = false;
    const auto refuse = [&](const std::wstring& source) {
        if (source.empty() || !deploy::foldersOverlap(source, deployPath)) return;
        postText(L"错误：发布路径与源路径重叠：" + source);
        refused = true;
    };
    refuse(library);
    refuse(system);
    const data::Record& external = config_.const_at(kExternalList);
    for (unsigned int i = 0; i < external.count(); ++i) {
        std::wstring root;
        external.const_at(i).getValueByName("root", root);
        refuse(root);
    }
    if (refused) noteFailure();
    return !refused;
}

void SystemDeployThread::deploy(const std::wstring& deployPath) {
    const std::wstring widgets =
        deployPath + (deploy::endsWithSeparator(deployPath) ? L"pxl/wgt" : L"/pxl/wgt");
    const std::wstring library = deploy::resolvedResource(L":lib");
    std::wstring system = deploy::resolvedResource(L":sys");
    // An alias naming no folder has no system files to deploy: reported below, not skipped.
    if (!system.empty() && !QFileInfo(QString::fromStdWString(system)).isDir()) system.clear();
    // Must stay ahead of the deletions below: with overlapping folders they could remove the very
    // files to be copied.
    if (!checkFolders(deployPath, library, system)) return;

    bool exists = false;
    if (directoryUtil().folderExists(widgets, exists) && exists) {
        // Clearing the folder keeps drawings dropped from the configuration from lingering. There
        // is no such step for "pxl/lib", where older files stay.
        deleteFolder(widgets, true);
        postText(L"删除" + widgets);
    }
    const data::Record& external = config_.const_at(kExternalList);
    // A configuration that lists no file deploys the whole library folder.
    data::Record wholeLibrary;
    if (listsNoFiles(config_) && !library.empty()) {
        // The empty prefix leaves the paths relative to the library folder; the third loop puts
        // "pxl/lib/" in front.
        deploy::addFolderToDeployList(wholeLibrary, library, std::wstring(), false);
    }
    const data::Record& libraryFiles = wholeLibrary.const_at("deployFiles");
    const data::Record& files = config_.const_at(kLibraryList);
    // The total has to be complete before the first copy. Two external drawings, three library
    // files, 40 system files and one dependent file give 46.
    resetCounters(static_cast<int>(external.count() + files.count() + libraryFiles.count()));
    if (!system.empty()) addToTotal(countFiles(QString::fromStdWString(system)));
    addToTotal(static_cast<int>(config_.const_at(kDependentList).count()));

    for (unsigned int i = 0; i < external.count() && !cancelled(); ++i) {
        const data::Record& entry = external.const_at(i);
        const std::wstring name = toWString(entry.keyword());
        std::wstring root;
        entry.getValueByName("root", root);
        if (!isInnerPath(name)) {
            postText(L"Error:引用文件" + name + L"不合法.");
            noteFailure();
            continue;
        }
        copyFile(root + L"/" + name, widgets + L"/" + name);
    }
    for (unsigned int i = 0; i < files.count() && !cancelled(); ++i) {
        std::wstring url;
        files.const_at(i).getValueByName("url", url);
        // For a library at "/d/lib", "/d/lib/a.pxl" gives "a.pxl", while "/d/lib2/a.pxl" fails the
        // separator test. The length is tested first, which keeps the index in range.
        const std::wstring path = deploy::resolvedResource(url);
        // The file's place below the library folder, past the separator after it.
        const bool below = !library.empty() && path.size() > library.size() + 1 &&
                           path.compare(0, library.size(), library) == 0 &&
                           (path[library.size()] == L'/' || path[library.size()] == L'\\');
        // A path outside the library becomes empty and is refused by the same check as an
        // unsuitable one.
        const std::wstring relative = below ? path.substr(library.size() + 1) : std::wstring();
        if (!isInnerPath(relative)) {
            postText(L"Error:引用文件" + url + L"不合法.");
            noteFailure();
            continue;
        }
        copyFile(path, deployPath + L"/pxl/lib/" + relative);
    }
    for (unsigned int i = 0; i < libraryFiles.count() && !cancelled(); ++i) {
        std::wstring source;
        std::wstring relative;
        libraryFiles.const_at(i).getValueByName("file", source);
        libraryFiles.const_at(i).getValueByName("path", relative);
        copyFile(source, deployPath + L"/pxl/lib/" + relative);
    }
    // A run cancelled by this point leaves the previous "pxl/sys" untouched.
    if (cancelled()) return;
    const std::wstring systemTarget = deployPath + L"/pxl/sys";
    deleteFolder(systemTarget, true);
    if (!system.empty()) {
        copyFolder(QString::fromStdWString(system), QString::fromStdWString(systemTarget));
    } else {
        postText(L"Error:sys为空.");
        noteFailure();
    }
    if (cancelled()) return;
    deployDependentFiles(config_.const_at(kDependentList), deployPath);
}

}  // namespace kiv::pxlt
