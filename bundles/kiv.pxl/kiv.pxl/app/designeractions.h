#pragma once
// The screen-project designer's eleven actions in the order they are created, and which of them
// are enabled for the state of the project and the editors.

namespace kiv::pxl {

struct DesignerAction {
    const char* id;
    const wchar_t* label;  // translated with the id as context
    const char* icon;      // resource url, UTF-8
};

inline constexpr DesignerAction kDesignerActions[] = {
    {"application.prjManager", L"工程管理", ":lib/pxl/icon/工程管理.png"},
    {"application.save", L"保存", ":lib/pxl/icon/save.png"},
    {"application.saveall", L"全部保存", ":lib/pxl/icon/saveall.png"},
    {"application.pxldesigner", L"元件设计", ":lib/pxl/icon/元件设计.png"},
    {"application.option", L"选项", ":lib/pxl/icon/选项.png"},
    {"application.quit", L"退出", ":lib/pxl/icon/退出.png"},
    {"application.operationalManual", L"用户手册", ":lib/pxl/icon/操作手册.png"},
    {"application.about", L"关于", ":lib/pxl/icon/关于.png"},
    {"application.deploy", L"发布工程", ":lib/pxl/icon/发布.png"},
    {"application.simulate.start", L"启动模拟", ":lib/pxl/icon/启动模拟.png"},
    {"application.simulate.stop", L"停止模拟", ":lib/pxl/icon/停止模拟.png"},
};

// The actions whose enabling follows the state; the others are left as they are.
struct ActionStates {
    bool projectManager;
    bool save;
    bool saveAll;
    bool simulateStart;
    bool simulateStop;
};

// The project manager always; save with a project open and the current editor changed; save
// all with a project open and any editor changed; starting the simulation with a project open
// and the simulation stopped, stopping it while it runs.
ActionStates actionStates(bool projectOpen, bool currentEditorChanged, bool anyEditorChanged,
                          bool simulating = false);

}  // namespace kiv::pxl
