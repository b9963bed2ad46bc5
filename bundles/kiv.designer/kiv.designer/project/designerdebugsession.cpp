// The designer application's module debug launch and the debug tool bar of the open solution.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "kiv.designer/application/designerapplicationimpl.h"
#include "kiv.designer/application/designerdialogs.h"
#include "kiv.designer/designerpaths.h"
#include "kiv.designer/iprojectmanager.h"
#include "kiv.designer/project/debuglaunch.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.workbench/iperspective.h"
#include "kiv/base/nativepath.h"
#include "kiv/base/textutils.h"
#include "kiv/bundle/optionalcomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/runtime/config.h"
#include "kivdeploy/programlauncher.h"

namespace kiv::designer {

namespace {

constexpr const char* kDebugToolBar = "atelix.toolbar.debug";
constexpr const char* kModuleRunner = "runner";

void tellDebugUser(const std::wstring& text) {
    designerDialogs().message(L"调试", text);
}

constexpr const char* kStartRunner = "startRunner";

bool startedByDebugger(IComponent* debugger, const std::vector<std::string>& argv,
                       const std::vector<std::string>& environment) {
    data::Record command;
    for (const std::string& argument : argv)
        command.push("argument").setValueByName("text", argument);
    for (const std::string& variable : environment) {
        command.push("variable").setValueByName("text", variable);
    }
    return callProcedure(debugger, kStartRunner, command) == RESULT_OK;
}

gui::IResource* perspectiveResource(IComponent* perspective) {
    auto* typed = workbench::IPerspective::cast(perspective);
    return typed != nullptr ? gui::IResource::cast(typed->resource()) : nullptr;
}

}  // namespace

RESULT DesignerApplicationImpl::onStartDebug(const std::wstring& url) {
    auto* manager = IProjectManager::cast(projectManager_.component());
    IComponent* debugProject = manager != nullptr ? manager->getDebugProject() : nullptr;
    // The manager keeps its debug project while no solution is open: that counts as none.
    if (!flags_.solutionOpen || debugProject == nullptr ||
        debugProject->as("kiv.debug.IProject") == nullptr) {
        tellDebugUser(L"需要先打开调试工程");
        return RESULT_OK;
    }
    data::Record settings;
    readConfig(kConfigSection, settings);
    std::string debuggerClass = "kiv.debug.Debugger";
    settings.getValueByName(kDebuggerClassKey, debuggerClass);
    Component debugger(createOptionalComponent(debuggerClass, nullptr, L"designer"));
    if (debugger.isValid() && callProcedure(debugger.component(), "isDebugging") == RESULT_OK) {
        tellDebugUser(L"已经在调试状态");
        return RESULT_OK;
    }
    // Only a module of the open solution starts.
    std::vector<std::wstring> modules;
    manager->getResourceUrls(L"jm", modules);
    if (url.empty() || std::find(modules.begin(), modules.end(), url) == modules.end()) {
        tellDebugUser(formatted(L"未能找到 %s 对应模块", url));
        return RESULT_OK;
    }
    const std::string program = deploy::platform::programPath(kModuleRunner);
    if (program.empty()) {
        tellDebugUser(L"未能找到runner");
        return RESULT_OK;
    }
    DebugLaunchValues values;
    values.moduleUrl = url;
    values.projectLocation = options_.projectLocation();
    values.solutionLocation = options_.solutionLocation();
    takeGraphicsFolders(values);
    std::error_code error;
    if (!options_.workspace().empty() &&
        std::filesystem::is_directory(nativePath(options_.workspace()), error)) {
        values.workspace = options_.workspace();
    }
    std::vector<std::string> argv{program};
    for (std::string& argument : debugRunnerArguments(values)) argv.push_back(std::move(argument));
    // The runner connects back to the debugger with a fresh one-time token, handed in its
    // environment only; without a debugger that listens it runs without breakpoints.
    std::vector<std::string> environment;
    std::string token;
    std::string host;
    int port = 0;
    if (debugger.isValid() &&
        callProcedure(debugger.component(), "issueRunnerAccess", token, host, port) == RESULT_OK) {
        environment = {"KIV_DEBUG_TOKEN=" + token, "KIV_DEBUG_HOST=" + host,
                       "KIV_DEBUG_PORT=" + std::to_string(port)};
    }
    // A debugger that starts the runner itself also ends it when the debugging stops.
    std::string signature;
    const bool debuggerStarts =
        !environment.empty() &&
        debugger.component()->metaObject().getKpcKey(kStartRunner, signature);
    const bool started = debuggerStarts ? startedByDebugger(debugger.component(), argv, environment)
                                        : deploy::platform::startProgram(argv, environment);
    if (!started) tellDebugUser(L"启动runner失败");
    return RESULT_OK;
}

void DesignerApplicationImpl::setUpDebugToolBar() {
    if (debugToolBar_ != nullptr) return;
    gui::IResource* resource = perspectiveResource(perspective_.component());
    if (resource == nullptr) return;
    IComponent* made = nullptr;
    if (resource->toolBarDefine(kDebugToolBar, made) != RESULT_OK || made == nullptr) {
        made = nullptr;
        if (resource->createToolBarDefine(kDebugToolBar, made) != RESULT_OK) return;
    }
    auto* toolBar = gui::IToolBarDefine::cast(made);
    if (toolBar == nullptr) return;
    toolBar->clear();
    const auto addItem = [toolBar](const char* id) {
        toolBar->addActionItem(id, toWString(std::string(id)), std::string());
    };
    addItem("atelix.debug.startdebug");
    addItem("atelix.debug.stopdebug");
    toolBar->addSeparator("atelix.toolbar.debug.sp1");
    addItem("atelix.debug.debugf5");
    addItem("atelix.debug.debugf10");
    addItem("atelix.debug.debugf11");
    toolBar->setMoveable(true);
    debugToolBar_ = made;
    if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
        perspective->notifyActionChanged();
    }
}

void DesignerApplicationImpl::removeDebugToolBar() {
    if (gui::IResource* resource = perspectiveResource(perspective_.component())) {
        resource->removeToolBarDefine(kDebugToolBar);
    }
    debugToolBar_ = nullptr;
    if (auto* perspective = workbench::IPerspective::cast(perspective_.component())) {
        perspective->notifyActionChanged();
    }
}

}  // namespace kiv::designer
