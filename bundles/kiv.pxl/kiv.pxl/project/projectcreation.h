#pragma once
// New screen projects and projects opened by browsing: the folder of a new project written from
// the project template (the data model, device and screen folders, an empty dictionary, a
// simulated device, the history storage settings and a first screen, the tree's nodes opening
// the dictionary, the storage settings and the devices),
// and the questions that lead to it.

#include <functional>
#include <string>

#include "kiv.pxl/project/projectdialogs.h"
#include "kiv/data/record.h"

namespace kiv::pxl {

// The name of the first screen of a new project.
constexpr const wchar_t* kFirstScreenName = L"画面1";
// The tree's nodes of a new project's data model, history storage and device configuration.
constexpr const char* kDataModelNodeName = "数据词典";
constexpr const char* kHistoryStorageNodeName = "历史存储";
constexpr const char* kDeviceConfigNodeName = "设备配置";
// The history storage settings in the project folder, read by the screen runner: how long the
// stored variables' frames are kept ("retentionDays", 0 keeps all) and where they go.
constexpr const wchar_t* kHistoryStorageFile = L"project.storage.rec";
constexpr int kNewProjectRetentionDays = 7;
// The simulated device of a new project ("devices.sim" in a variable's 连接设备).
constexpr const char* kSimulatedDevice = "sim";

// Writes the project `name` as the folder root + "/" + name from the screen template; the
// folder, or empty with a message in `error`. A bad or taken name writes nothing; a failed write
// takes the half-made folder away again.
std::wstring createProjectFolder(const std::wstring& root, const std::wstring& name,
                                 const std::wstring& screenTemplate, std::wstring& error);

// The record the project's open takes: keyword the folder, "name" the project's name.
void fillProjectRecord(data::Record& project, const std::wstring& folder, const std::wstring& name);

class ProjectStarter {
public:
    using Open = std::function<bool(const data::Record& project)>;

    ProjectStarter(ProjectDialogs& dialogs, Open open);

    // Asks the name, writes the new project under the root and opens it; false when cancelled,
    // refused (with a warning) or not opened.
    bool newProject(const std::wstring& root, const std::wstring& screenTemplate);
    // Asks for a project folder, starting at `start`, and opens it; a folder without
    // "project.pxlprj" is refused with a warning.
    bool browseProject(const std::wstring& start);

private:
    ProjectDialogs& dialogs_;
    Open open_;
};

}  // namespace kiv::pxl
