#include "kiv.jask/workspaces.h"

#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>

#include "kiv.jask/workspacedialogs.h"
#include "kiv/base/textutils.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/support/format.h"

namespace kiv::jask {

namespace {

// The configuration keys in the order of the path array.
constexpr const char* kPathKeys[Workspaces::kPathCount] = {
    "root", "workspace", "atelix", "pxltlib",       "ksln",
    "kprj", "cprj",      "pxlprj", "bundlesdefine", "tulkprj"};

// The eight lines of the paths: label and index.
struct PathLine {
    const wchar_t* label;
    int index;
};
constexpr PathLine kPathLines[] = {
    {L"Atelix安装路径:", 2},       {L"J+解决方案路径:", 4},    {L"J+工程路径:", 5},
    {L"C++ 工程向导根路径:", 6},   {L"PXL图监工程根路径:", 7}, {L"PXL图元库根路径:", 3},
    {L"工业件定义文件根路径:", 8}, {L"TULK工程根路径:", 9},
};

constexpr const wchar_t* kRootFileName = L"/.root";
constexpr const wchar_t* kLibraryUrl = L"jask/pxltroot/lib";

std::wstring trimmed(const std::wstring& text) {
    const std::size_t first = text.find_first_not_of(L" \t\r\n");
    if (first == std::wstring::npos) return std::wstring();
    const std::size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool exists(const std::wstring& path) {
    return !path.empty() && QFileInfo::exists(QString::fromStdWString(path));
}

bool isFolder(const std::wstring& path) {
    return !path.empty() && QFileInfo(QString::fromStdWString(path)).isDir();
}

bool createSingleFolder(const std::wstring& path) {
    return QDir().mkdir(QString::fromStdWString(path));
}

std::wstring resolved(const std::wstring& url) {
    std::wstring path;
    return getResourceUrl(url, path, true) ? path : std::wstring();
}

// The names of the folders directly in the folder, links left out, in listing order.
std::vector<std::wstring> listSubfolders(const std::wstring& folder) {
    std::vector<std::wstring> names;
    const QDir dir(QString::fromStdWString(folder));
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::NoSort)) {
        names.push_back(sub.fileName().toStdWString());
    }
    return names;
}

}  // namespace

bool isWorkspaceName(const std::wstring& name) {
    return !trimmed(name).empty() && name.find_first_of(L"/\\") == std::wstring::npos &&
           name != L"." && name != L"..";
}

std::wstring absolutePath(const std::wstring& path) {
    return QDir::cleanPath(QFileInfo(QString::fromStdWString(path)).absoluteFilePath())
        .toStdWString();
}

bool writePrivateRecord(const data::Record& record, const std::wstring& path) {
    const std::string native = toString(path);
    // An existing file keeps its mode through the atomic replace: close it first.
    if (QFileInfo::exists(QString::fromStdWString(path))) ::chmod(native.c_str(), 0600);
    if (!record.writeToRecordFile(path)) return false;
    return ::chmod(native.c_str(), 0600) == 0;
}

Workspaces::Workspaces(WorkspaceOutputs& outputs, WorkspaceDialogs& dialogs, Submit submit)
    : outputs_(outputs), dialogs_(dialogs), submit_(std::move(submit)) {
    reloadConfiguration();
}

void Workspaces::log(const std::wstring& line) {
    if (outputs_.hasLog()) outputs_.appendLog(line);
}

bool Workspaces::reloadConfiguration() {
    std::wstring path;
    if (!getResourceUrl(configUrl_, path, true)) return false;
    data::Record loaded;
    if (!loaded.loadFromRecordFile(path)) return false;
    config_.copyFrom(loaded, true);
    return true;
}

bool Workspaces::writeConfiguration() {
    std::wstring path;
    if (!getAbsUrl(configUrl_, path)) return false;
    return writePrivateRecord(config_, path);
}

bool Workspaces::loadPaths(Paths& paths, bool withLog) {
    if (!reloadConfiguration()) return false;
    for (int i = 0; i < kPathCount; ++i) {
        std::wstring value;
        config_.getValueByName(kPathKeys[i], value);
        paths[i] = value;
    }
    if (withLog && outputs_.hasLog()) {
        for (const PathLine& line : kPathLines) outputs_.appendLog(line.label + paths[line.index]);
    }
    return true;
}

void Workspaces::copyLibrary(const std::wstring& absoluteRoot, bool announceTwice) {
    if (!submit_ || isFolder(absoluteRoot + L"/pxltlib")) return;
    const std::wstring library = resolved(kLibraryUrl);
    if (library.empty()) return;
    if (announceTwice) log(L"拷贝图元库");
    data::Record job("root");
    job.setValueByName("sourcePath", library, true);
    job.setValueByName("deployPath", absoluteRoot + L"/pxltlib", true);
    job.setValueByName("root", absoluteRoot, true);
    log(L"拷贝图元库");
    submit_(job, data::Record());
}

int Workspaces::loadWorkspaces(data::Record& out) {
    loadPaths(paths_, false);
    if (idePathGiven_ && paths_[2] != idePath_) {
        const std::wstring text =
            formatWString(L"配置中Atelix安装路径为%ls,当前路径为%ls,是否切换？", paths_[2].c_str(),
                          idePath_.c_str());
        if (dialogs_.question(L"警告", text) && reloadConfiguration()) {
            config_.setValueByName("atelix", idePath_, true);
            writeConfiguration();
            dialogs_.information(L"信息",
                                 formatWString(L"更新配置中Atelix安装路径为%ls", idePath_.c_str()));
        }
    }
    loadPaths(paths_, true);
    std::wstring root;
    if (!config_.getValueByName("root", root)) return 0;
    root = trimmed(root);
    out.clear();
    out.setValueByName("root", root, true);
    if (!outputs_.hasLog()) return 3;
    outputs_.clearLog();
    log(L"工作空间根目录：" + root);
    log(L"图元库路径：" + root + L"/pxltlib");
    const std::wstring absoluteRoot = absolutePath(root);
    if (isFolder(root)) {
        data::Record rootFile;
        std::wstring workspace;
        if (!rootFile.loadFromRecordFile(absoluteRoot + kRootFileName) ||
            !rootFile.getValueByName("workspace", workspace)) {
            log(L"未设置当前工作空间");
        } else if (isWorkspaceName(workspace) && exists(absoluteRoot + L"/" + workspace)) {
            out.setValueByName("workspace", workspace, true);
            log(L"当前工作空间：" + workspace);
            outputs_.configureChanged(0);
        } else {
            log(L"设置的工作空间" + workspace + L"不存在，请重新设置");
        }
        for (const std::wstring& name : listSubfolders(absoluteRoot)) {
            const std::wstring folder = absoluteRoot + L"/" + name;
            if (!exists(folder + L"/.ws")) continue;
            out.push(toString(name)).setValueByName("path", folder, true);
        }
        return 3;
    }
    log(L"工作空间根目录：" + root + L" 不存在。");
    if (!dialogs_.question(L"信息", L"工作空间根目录：" + root + L" 不存在，是否创建？")) return 3;
    if (!createSingleFolder(absoluteRoot)) {
        log(L"创建工作空间根目录失败");
        return 3;
    }
    log(L"创建工作空间根目录：" + root + L" 。");
    copyLibrary(absoluteRoot, true);
    return 3;
}

int Workspaces::setWorkspaceRoot(const std::wstring& root, std::wstring& message) {
    outputs_.setProgress(0);
    const std::wstring trimmedRoot = trimmed(root);
    if (trimmedRoot.empty()) {
        log(L"错误，根目录为空");
        return 0;
    }
    if (!isFolder(trimmedRoot) && !createSingleFolder(absolutePath(trimmedRoot))) {
        message = L"创建工作空间根目录" + trimmedRoot + L"失败。";
        return 0;
    }
    loadPaths(paths_, false);
    if (root == paths_[0]) return 3;
    const std::wstring absoluteRoot = absolutePath(trimmedRoot);
    reloadConfiguration();
    config_.setValueByName("root", absoluteRoot, true);
    writeConfiguration();
    message = L"设置工作空间根目录为：" + absoluteRoot + L"\n";
    log(message);
    data::Record rootFile;
    std::wstring workspace;
    if (rootFile.loadFromRecordFile(absoluteRoot + kRootFileName) &&
        rootFile.getValueByName("workspace", workspace) && isWorkspaceName(workspace) &&
        exists(absoluteRoot + L"/" + workspace) &&
        updateIdeConfiguration(absoluteRoot, workspace)) {
        outputs_.configureChanged(2);
    }
    copyLibrary(absoluteRoot, false);
    return 0;
}

int Workspaces::createWorkspace(const std::wstring& root, const std::wstring& name,
                                std::wstring& message) {
    if (root.empty()) {
        log(L"错误：创建工作空间" + name + L"时，工作空间根目录为空！。");
        return 0;
    }
    const std::wstring trimmedRoot = trimmed(root);
    if (trimmedRoot.empty()) {
        log(L"工作空间根目录为空");
        return 0;
    }
    if (!isFolder(trimmedRoot)) {
        const std::wstring text = L"工作空间根目录:" + root + L"不存在，请先选择工作空间根目录。";
        dialogs_.information(L"错误", text);
        log(text);
        return 0;
    }
    if (!isWorkspaceName(name)) {
        message = L"工作空间名称不合法：" + name;
        log(message);
        return 0;
    }
    const std::wstring absoluteRoot = absolutePath(trimmedRoot);
    if (isFolder(absoluteRoot + L"/" + name)) {
        message = L"工作空间已存在";
        return 0;
    }
    const std::wstring templateFolder = resolved(templateFolder_ + L"workspaceTemplate");
    if (templateFolder.empty()) return 3;
    const std::wstring target = absoluteRoot + L"/" + name;
    data::Record job("new");
    job.setValueByName("sourcePath", templateFolder, true);
    job.setValueByName("deployPath", target, true);
    job.setValueByName("workspace", name, true);
    job.setValueByName("root", absoluteRoot, true);
    std::wstring error;
    if (!writeRootFile(trimmedRoot, name, error)) {
        message = error;
        log(error);
        return 0;
    }
    updateIdeConfiguration(trimmedRoot, name);
    data::Record values;
    values.setValueByName("rootdir", target + L"/kivcomponent", true);
    values.setValueByName("workdir", target + L"/kivcomponent/generator", true);
    if (submit_) submit_(job, values);
    return 3;
}

int Workspaces::switchWorkspace(const std::wstring& root, const std::wstring& name) {
    const std::wstring trimmedRoot = trimmed(root);
    if (trimmedRoot.empty() || !isWorkspaceName(name) ||
        !isFolder(absolutePath(trimmedRoot) + L"/" + name)) {
        log(L"工作空间" + name + L"不存在，未切换");
        return 0;
    }
    std::wstring error;
    if (!writeRootFile(trimmedRoot, name, error)) log(error);
    updateIdeConfiguration(trimmedRoot, name);
    loadPaths(paths_, true);
    outputs_.configureChanged(2);
    return 3;
}

int Workspaces::setAtelixPath(const std::wstring& path) {
    idePath_ = replaceWString(path, L'\\', L'/');
    idePathGiven_ = true;
    return 3;
}

int Workspaces::updateWorkspace(const std::wstring& root, const std::wstring& name) {
    loadPaths(paths_, true);
    if (trimmed(root).empty()) {
        log(L"错误：更新工作空间" + name + L"时，工作空间根目录为空！。");
        return 0;
    }
    const std::wstring trimmedRoot = trimmed(root);
    if (!isFolder(trimmedRoot)) {
        const std::wstring text = L"工作空间根目录:" + root + L"不存在，更新工作空间失败。";
        dialogs_.information(L"错误", text);
        log(text);
        return 0;
    }
    if (!isWorkspaceName(name)) {
        log(L"工作空间名称不合法：" + name);
        return 0;
    }
    const std::wstring templateFolder = resolved(templateFolder_ + L"workspaceTemplate");
    if (templateFolder.empty()) return 3;
    const std::wstring absoluteRoot = absolutePath(trimmedRoot);
    const std::wstring target = absoluteRoot + L"/" + name;
    data::Record job("update");
    job.setValueByName("sourcePath", templateFolder, true);
    job.setValueByName("deployPath", target, true);
    job.setValueByName("workspace", name, true);
    job.setValueByName("root", absoluteRoot, true);
    const std::wstring library = resolved(kLibraryUrl);
    if (!library.empty()) {
        for (const std::wstring& sub : listSubfolders(library)) {
            data::Record& child = job.push("pxltlib");
            child.setValueByName("sourcePath", library + L"/" + sub, true);
            child.setValueByName("tagetPath", absoluteRoot + L"/pxltlib/" + sub, true);
        }
    }
    data::Record values;
    values.setValueByName("rootdir", target + L"/kivcomponent", true);
    values.setValueByName("workdir", target + L"/kivcomponent/generator", true);
    if (submit_) submit_(job, values);
    return 3;
}

int Workspaces::currentWorkspace(std::wstring& root, std::wstring& name) {
    if (!reloadConfiguration()) return 0;
    std::wstring configuredRoot;
    std::wstring workspace;
    if (!config_.getValueByName("root", configuredRoot) ||
        !config_.getValueByName("workspace", workspace) || configuredRoot.empty() ||
        workspace.empty() || !exists(configuredRoot + L"/" + workspace)) {
        return 0;
    }
    root = configuredRoot;
    name = workspace;
    return 3;
}

int Workspaces::hasCurrentWorkspace() {
    std::wstring root;
    std::wstring name;
    return currentWorkspace(root, name);
}

bool Workspaces::writeRootFile(const std::wstring& root, const std::wstring& workspace,
                               std::wstring& error) {
    if (isFolder(root)) {
        data::Record rootFile;
        rootFile.setValueByName("workspace", workspace, true);
        if (writePrivateRecord(rootFile, absolutePath(root) + kRootFileName)) return true;
    }
    error = L"更新.root配置文件失败！";
    return false;
}

bool Workspaces::updateIdeConfiguration(const std::wstring& root, const std::wstring& workspace) {
    if (!reloadConfiguration()) return false;
    const std::wstring absoluteRoot = absolutePath(root);
    const std::wstring folder = absolutePath(root + L"/" + workspace);
    const std::wstring values[kPathCount] = {root,
                                             workspace,
                                             idePath_,
                                             absoluteRoot + L"/pxltlib",
                                             folder + L"/ksln",
                                             folder + L"/kproject",
                                             folder + L"/kivcomponent/bundles",
                                             folder + L"/pxlproject",
                                             folder + L"/kivcomponent/bundlesdefine",
                                             folder + L"/tulkproject"};
    for (int i = 0; i < kPathCount; ++i) config_.setValueByName(kPathKeys[i], values[i], true);
    return writeConfiguration();
}

void Workspaces::onRunLater(const std::list<data::Variant>& items) {
    for (const data::Variant& item : items) {
        int number = 0;
        data::Record record;
        if (item.get(record)) {
            if (record.keyword() == "msg") {
                std::wstring text;
                if (record.getValueByName("value", text)) log(text);
            } else if (record.keyword() == "configureChanged") {
                int value = 0;
                if (record.getValueByName("value", value)) outputs_.configureChanged(value);
            } else if (record.getValueByName("value", number)) {
                outputs_.setProgress(number);
            }
        } else if (item.get(number)) {
            Paths scratch;
            loadPaths(scratch, true);
            outputs_.refreshModule();
        }
    }
}

}  // namespace kiv::jask
