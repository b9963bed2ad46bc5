#include "kiv.pxl/project/projectcreation.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/project/nodeorder.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv.pxl/projectpaths.h"
#include "kiv/base/textutils.h"

namespace kiv::pxl {

namespace fs = std::filesystem;

namespace {

const wchar_t* const kStarterError = L"错误";
constexpr int kNewPageWidth = 1920;
constexpr int kNewPageHeight = 1080;

bool makeFolder(const std::wstring& path) {
    std::error_code error;
    fs::create_directories(nativePath(path), error);
    return !error && fs::is_directory(nativePath(path), error);
}

// A top node of a record file of the project, opened in the record editor.
void writeRecordNode(data::Record& node, int type, const std::wstring& url, const wchar_t* icon) {
    node.setValueByName("nodetype", type);
    node.setValueByName("resourcetype", std::wstring(L"rec"));
    node.setValueByName("resourceurl", url);
    node.setValueByName("nodeicon", std::wstring(icon));
}

bool writeProjectFile(const std::wstring& folder, const std::wstring& name) {
    const std::wstring screen = std::wstring(kFirstScreenName) + L".pxl";
    data::Record project("project");
    project.setValueByName("width", kNewPageWidth);
    project.setValueByName("height", kNewPageHeight);
    project.setValueByName("description", name);
    data::Record& screens = project.push("画面");
    screens.setValueByName("nodetype", kProjectFolderNode);
    screens.setValueByName("resourceurl", std::wstring(L"画面"));
    screens.setValueByName("nodeicon", std::wstring(L":lib/pxl/icon/画面分类.png"));
    writeScreenNode(screens.push(toString(kFirstScreenName)), L"画面/" + screen);
    writeRecordNode(project.push(kDataModelNodeName), kDataModelNode, L"数据模型/Dictionary.rec",
                    L":lib/pxl/icon/dic.png");
    writeRecordNode(project.push(kHistoryStorageNodeName), kHistoryStorageNode, kHistoryStorageFile,
                    L":lib/pxl/icon/历史存储.png");
    writeRecordNode(project.push(kDeviceConfigNodeName), kDeviceConfigNode,
                    L"设备/DeviceConfig.rec", L":lib/pxl/icon/tdic.png");
    return project.writeToRecordFile(folder + L"/project.pxlprj");
}

// The empty dictionary: its record, its data model listed in "/project.data".
bool writeDictionary(const std::wstring& folder, const std::wstring& name) {
    data::Record dictionary("dict");
    dictionary.setValueByName("名称", name);
    dictionary.setValueByName("基准采样间隔", 100);
    if (!dictionary.writeToRecordFile(folder + L"/数据模型/Dictionary.rec")) return false;
    return addDataModel(folder, name, L"dat", folder + L"/数据模型/" + name + L".dat");
}

// One simulated device, "sim": variables connected to "devices.sim" move without hardware.
bool writeDeviceConfig(const std::wstring& folder) {
    data::Record devices("devices");
    data::Record& simulated = devices.push(kSimulatedDevice);
    simulated.setValueByName("驱动工业件", std::wstring(L"kiv.dkmkernel.SimulateDevice"));
    simulated.push("configure");
    return devices.writeToRecordFile(folder + L"/设备/DeviceConfig.rec");
}

// The stored variables' frames kept a week; the runner's defaults name the rest.
bool writeHistoryStorage(const std::wstring& folder) {
    data::Record storage("storage");
    storage.setValueByName("retentionDays", kNewProjectRetentionDays);
    return storage.writeToRecordFile(folder + L"/" + kHistoryStorageFile);
}

}  // namespace

std::wstring createProjectFolder(const std::wstring& root, const std::wstring& name,
                                 const std::wstring& screenTemplate, std::wstring& error) {
    if (root.empty()) {
        error = L"工程目录未设置！";
        return std::wstring();
    }
    if (!isPlainName(name) || name[0] == L'.') {
        error = name + L"不是有效的工程名！";
        return std::wstring();
    }
    if (!makeFolder(root)) {
        error = L"无法创建工程目录" + root + L"！";
        return std::wstring();
    }
    const std::wstring folder = root + L"/" + name;
    std::error_code status;
    if (fs::exists(fs::symlink_status(nativePath(folder), status))) {
        error = folder + L"已存在！";
        return std::wstring();
    }
    std::error_code made;
    if (!fs::create_directory(nativePath(folder), made) || made) {
        error = L"无法创建" + folder + L"！";
        return std::wstring();
    }
    const bool written = makeFolder(folder + L"/数据模型") && makeFolder(folder + L"/画面") &&
                         makeFolder(folder + L"/设备") &&
                         writeNewScreen(folder + L"/画面/" + kFirstScreenName + L".pxl",
                                        screenTemplate, kNewPageWidth, kNewPageHeight) &&
                         writeDictionary(folder, name) && writeDeviceConfig(folder) &&
                         writeHistoryStorage(folder) && writeProjectFile(folder, name);
    if (!written) {
        std::error_code removed;
        fs::remove_all(nativePath(folder), removed);
        error = L"工程" + name + L"创建失败！";
        return std::wstring();
    }
    return folder;
}

void fillProjectRecord(data::Record& project, const std::wstring& folder,
                       const std::wstring& name) {
    project.setKeyword(toString(folder));
    project.setValueByName("name", name);
}

ProjectStarter::ProjectStarter(ProjectDialogs& dialogs, Open open)
    : dialogs_(dialogs), open_(std::move(open)) {}

bool ProjectStarter::newProject(const std::wstring& root, const std::wstring& screenTemplate) {
    std::wstring name;
    if (!dialogs_.askNewName(ProjectDialogs::NameKind::Project, root, root, std::wstring(), name)) {
        return false;
    }
    std::wstring error;
    const std::wstring folder = createProjectFolder(root, name, screenTemplate, error);
    if (folder.empty()) {
        dialogs_.warn(kStarterError, error);
        return false;
    }
    data::Record project;
    fillProjectRecord(project, folder, name);
    return open_ && open_(project);
}

bool ProjectStarter::browseProject(const std::wstring& start) {
    const std::wstring folder = dialogs_.chooseProjectFolder(start);
    if (folder.empty()) return false;
    std::error_code error;
    if (!fs::is_regular_file(nativePath(folder + L"/project.pxlprj"), error)) {
        dialogs_.warn(kStarterError, folder + L"不是工程文件夹（没有project.pxlprj）！");
        return false;
    }
    const std::wstring name = widePath(nativePath(folder).filename());
    data::Record project;
    fillProjectRecord(project, folder, name);
    return open_ && open_(project);
}

}  // namespace kiv::pxl
