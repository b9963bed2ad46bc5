/*
 * Turns a project name into a folder on disk and hands the result to an open callback.
 * createProjectFolder checks the root and the name, claims the folder by creating it, then runs
 * the writers in a chain that stops at the first failure and takes the folder away again.
 * ProjectStarter asks its questions and shows its warnings through ProjectDialogs. Creating and
 * browsing both end in the same small record, which the callback opens.
 */
#include "kiv.pxl/project/projectcreation.h"

#include <filesystem>
#include <system_error>

#include "kiv.pxl/project/nodeorder.h"
#include "kiv.pxl/project/projectdata.h"
#include "kiv.pxl/project/treeoperations.h"
#include "kiv.pxl/projectpaths.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"

namespace kiv::pxl {

namespace fs = std::filesystem;

namespace {

const wchar_t* const kStarterError = L"错误";

// A new dictionary's comment: its last seven lines, without their "// ", define a variable.
const wchar_t* const kDictionaryExample =
    L"    // 每个变量一个 variabledefine。去掉下面 7 行开头的 // 即得变量 level：接在模拟设备 sim "
    L"上，\n"
    L"    // 高于 4 时报警（报警列表以它的变量描述称呼它），是否存储为 true "
    L"的变量存入历史供趋势显示。\n"
    L"    // variabledefine{ '变量名'='level' '变量描述'='水池液位 (m)' '变量标签'='水池液位 (m)'\n"
    L"    //     '变量类型'='I/O实数' '读写属性'='只读' '采样间隔'=200\n"
    L"    //     '最小值'=0 '最大值'=5 '最小原始值'=0 '最大原始值'=5\n"
    L"    //     '连接设备'='devices.sim' device{ }\n"
    L"    //     '数据库名'='LEVEL' '是否存储'=true\n"
    L"    //     warning{ '报警类别'=1 '报警限'{ '高界限值'=4 '高报警故障编号'=1 } }\n"
    L"    // }\n";
const wchar_t* const kDeviceComment =
    L"    // sim 的 configure 按变量名设定模拟的波形，例如 level{ '波形'='三角' '周期'=60 "
    L"'下限'=1 '上限'=5 }：\n"
    L"    // 波形为正弦、三角、方波（可加 "
    L"'占空比'）或锯齿，周期以秒计，上下限缺省为变量的原始值范围；"
    L"未设定的数值变量按周期 72 秒的正弦变化。\n";
const wchar_t* const kStorageComment = L"    // retentionDays：历史保留的天数，0 为一直保留\n";
// The size goes both into the project record and into the first screen, so the two agree.
constexpr int kNewPageWidth = 1920;
constexpr int kNewPageHeight = 1080;

// An existing folder is no error for create_directories, so a root already in place passes. The
// is_directory test turns down a path that exists as something else.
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

// The screens node stands directly under the record with no "文件" node above it, the layout for
// which writeScreenList walks the whole tree. The resource urls are relative; ProjectImpl resolves
// them against the working location when a node is opened.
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

// Writes the record as a record file (UTF-8 with its mark) with the comment before the
// record's closing brace.
bool writeCommentedRecord(const data::Record& record, const std::wstring& comment,
                          const std::wstring& path) {
    std::string local;
    if (!record.writeToString(local)) return false;
    std::wstring text = toWString(local);
    // The last brace is the record's own, as nested ones close before it. The comment must end
    // with a newline, as the constants above do: otherwise the brace would follow "//" on the same
    // line and the record would never close.
    const std::size_t end = text.rfind(L'}');
    if (end == std::wstring::npos) return false;
    text.insert(end, L"\n" + comment);
    std::string utf8;
    if (!unicodeToUtf8(text + L"\n", utf8)) return false;
    utf8.insert(0, "\xEF\xBB\xBF");
    return ByteArray::writeBytesToFile(path, utf8.data(), utf8.size());
}

// The empty dictionary, with a variable in a comment that shows the keys of a variable, its
// alarm and its history; its data model listed in "/project.data".
bool writeDictionary(const std::wstring& folder, const std::wstring& name) {
    data::Record dictionary("dict");
    dictionary.setValueByName("名称", name);
    dictionary.setValueByName("基准采样间隔", 100);
    if (!writeCommentedRecord(dictionary, kDictionaryExample,
                              folder + L"/数据模型/Dictionary.rec")) {
        return false;
    }
    // In a fresh folder there is no "/project.data" yet, so this call creates it with this model
    // as its one entry. The folder "数据模型" must exist by now.
    return addDataModel(folder, name, L"dat", folder + L"/数据模型/" + name + L".dat");
}

// One simulated device, "sim": variables connected to "devices.sim" move without hardware.
bool writeDeviceConfig(const std::wstring& folder) {
    data::Record devices("devices");
    // The record's name and this keyword together give "devices.sim", the connection the
    // dictionary's example variable names.
    data::Record& simulated = devices.push(kSimulatedDevice);
    simulated.setValueByName("驱动工业件", std::wstring(L"kiv.dkmkernel.SimulateDevice"));
    simulated.push("configure");
    return writeCommentedRecord(devices, kDeviceComment, folder + L"/设备/DeviceConfig.rec");
}

// The stored variables' frames kept a week; the runner's defaults name the rest.
bool writeHistoryStorage(const std::wstring& folder) {
    data::Record storage("storage");
    storage.setValueByName("retentionDays", kNewProjectRetentionDays);
    return writeCommentedRecord(storage, kStorageComment, folder + L"/" + kHistoryStorageFile);
}

}  // namespace

std::wstring createProjectFolder(const std::wstring& root, const std::wstring& name,
                                 const std::wstring& screenTemplate, std::wstring& error) {
    if (root.empty()) {
        error = L"工程目录未设置！";
        return std::wstring();
    }
    // The test for a leading dot also covers "." and "..", which would name the root itself or its
    // parent.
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
    // symlink_status does not follow links, so even a dangling link of that name counts as taken.
    if (fs::exists(fs::symlink_status(nativePath(folder), status))) {
        error = folder + L"已存在！";
        return std::wstring();
    }
    std::error_code made;
    // create_directory returns false without an error when the folder is already there. A folder
    // that appeared after the check above is therefore refused, and the cleanup below can't delete
    // what this call did not make.
    if (!fs::create_directory(nativePath(folder), made) || made) {
        error = L"无法创建" + folder + L"！";
        return std::wstring();
    }
    // The order matters: the three subfolders come first because the writers put files into them,
    // and the project file comes last, so "project.pxlprj", by which browseProject knows a
    // project, appears only after everything else was written.
    const bool written = makeFolder(folder + L"/数据模型") && makeFolder(folder + L"/画面") &&
                         makeFolder(folder + L"/设备") &&
                         writeNewScreen(folder + L"/画面/" + kFirstScreenName + L".pxl",
                                        screenTemplate, kNewPageWidth, kNewPageHeight) &&
                         writeDictionary(folder, name) && writeDeviceConfig(folder) &&
                         writeHistoryStorage(folder) && writeProjectFile(folder, name);
    if (!written) {
        std::error_code removed;
        // The error code overload keeps a failed removal from throwing, so the caller still gets
        // the message below.
        fs::remove_all(nativePath(folder), removed);
        error = L"工程" + name + L"创建失败！";
        return std::wstring();
    }
    return folder;
}

void fillProjectRecord(data::Record& project, const std::wstring& folder,
                       const std::wstring& name) {
    // Keywords are narrow strings, so the folder is converted here and widened again in
    // ProjectImpl::openProject.
    project.setKeyword(toString(folder));
    project.setValueByName("name", name);
}

// The dialogs are held by reference and must outlive the starter.
ProjectStarter::ProjectStarter(ProjectDialogs& dialogs, Open open)
    : dialogs_(dialogs), open_(std::move(open)) {}

bool ProjectStarter::newProject(const std::wstring& root, const std::wstring& screenTemplate) {
    std::wstring name;
    if (!dialogs_.askNewName(ProjectDialogs::NameKind::Project, root, root, std::wstring(), name)) {
        return false;
    }
    std::wstring error;
    const std::wstring folder = createProjectFolder(root, name, screenTemplate, error);
    // The empty folder is the sign of failure; `error` then holds the text to show.
    if (folder.empty()) {
        dialogs_.warn(kStarterError, error);
        return false;
    }
    data::Record project;
    fillProjectRecord(project, folder, name);
    // An empty callback gives false instead of throwing std::bad_function_call. The new folder
    // stays on disk when opening fails.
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
    // The project's name is the last part of the chosen path: "/work/Plant" gives "Plant".
    const std::wstring name = widePath(nativePath(folder).filename());
    data::Record project;
    fillProjectRecord(project, folder, name);
    return open_ && open_(project);
}

}  // namespace kiv::pxl
