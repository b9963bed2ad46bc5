/*
 * Takes one run from the command line to the exit code. runModuleRunner calls start,
 * connectDebugger and runModule in this order, as each needs what the one before it set up, and
 * calls finish on every way out. runtimeStarted_ and debugging_ record what start did, so that
 * finish undoes just that. Failures are answered as false and noted in the log, and
 * runModuleRunner gives each stage its own exit code.
 */
#include "runner/modulerunner.h"

#include <chrono>
#include <exception>
#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>

#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procargs.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/module/modulecreation.h"
#include "kiv/module/modulefile.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/runtime/quitrequest.h"
#include "kivcommon/privatefile.h"
#include "kx/base/resource.h"
#include "launcher/graphicsstart.h"
#include "launcher/messagebox.h"
#include "launcher/platform/quitsignals.h"
#include "launcher/runtimeconfig.h"
#include "launcher/trayicon.h"

namespace kiv::modulerunner {

namespace {

const wchar_t kRunnerChannel[] = L"runner";

void note(const std::wstring& text) {
    logWriteRecord(kRunnerChannel, text, 3);
}

void callWithoutArguments(IComponent* component, const char* name) {
    ProcArgs none;
    component->kpc(name, none.data());
}

}  // namespace

ModuleRunner::~ModuleRunner() {
    finish();
}

bool ModuleRunner::start(int argc, char** argv) {
    // argv[0] is needed below for the runtime start, and argv + 1 is a valid start of the
    // arguments only when it exists.
    if (argv == nullptr || argv[0] == nullptr) return false;
    // Before the runtime's threads start: the environment is changed here alone.
    debugAccess_ = RemoteDebugAccess::takeFromEnvironment();
    launcher::startProgramRuntime("runner", argv[0]);
    runtimeStarted_ = true;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (!parseModuleRunArguments(arguments, arguments_)) {
        // The runtime is already up here, so the caller still has to call finish after this false.
        launcher::showInformation(moduleRunnerUsage());
        return false;
    }
    if (!arguments_.runtimeLib.empty()) appendResourceAlias(L"lib", arguments_.runtimeLib);
    if (!arguments_.runtimeAtelix.empty()) appendResourceAlias(L"atelix", arguments_.runtimeAtelix);
    // The project folder is registered twice because kiv and kx each have their own
    // appendResourceAlias.
    if (!arguments_.graphicsPrj.empty()) {
        appendResourceAlias(L"prj", arguments_.graphicsPrj);
        kx::appendResourceAlias(L"prj", arguments_.graphicsPrj);
    }
    if (!arguments_.bundleFolder.empty()) {
        // Code is loaded only from a folder nobody else may change.
        if (kivcommon::isPrivateFolder(toString(arguments_.bundleFolder))) {
            appendResourcePath(arguments_.bundleFolder, L"bundles");
        } else {
            note(L"不加载组件文件夹 " + arguments_.bundleFolder);
        }
    }
    application_.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    // A missing GUI bundle is only noted; start goes on.
    if (!application_.isValid()) note(L"the GUI bundle kiv.gui cannot be loaded.");
    launcher::platform::installQuitSignals();
    launcher::GraphicsLibraryMode mode;
    mode.name = "runner";
    mode.runMode = true;
    launcher::startGraphicsLibrary(arguments_.graphicsLib, arguments_.graphicsSys, kRunnerChannel,
                                   mode);
    launcher::showRunnerTrayIcon(tray_, runLog_, ":/MainWindow/Resources/run.png", L"模块运行",
                                 kRunnerChannel);
    // With a token the remote debugger takes this place in connectDebugger. The executer set here
    // is a member of this object, so finish must remove it before the object goes.
    if (arguments_.debug && !debugAccess_.present()) {
        setDebugExecuter(&debugFrontEnd_);
        debugging_ = true;
        note(L"断点与单步: 远程调试不可用");
    }
    return true;
}

bool ModuleRunner::connectDebugger() {
    // A run without "-debug" or without a token has nothing to connect and counts as a success.
    if (!arguments_.debug || !debugAccess_.present()) return true;
    remoteDebugger_.____attach(kiv_component_create("kiv.debug.Executer", nullptr));
    IComponent* executer = remoteDebugger_.component();
    std::string token = debugAccess_.token;
    // The token is dropped from the member once copied, so present() is false from here on and a
    // second call would return true at once.
    debugAccess_.token.clear();
    if (executer == nullptr || callProcedure(executer, "connectTo", debugAccess_.host,
                                             debugAccess_.port, token) != RESULT_OK) {
        note(L"未能连接调试器");
        return false;
    }
    // The connection is announced on this thread: its events run while the run waits.
    // A connected debugger answers at once; a loaded machine may take a while to.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    RESULT state = RESULT_NONE;
    // RESULT_NONE means there is no answer yet. The deadline and a quit request also end the loop,
    // but leave state at RESULT_NONE, which the check below treats like a refusal.
    while ((state = callProcedure(executer, "state")) == RESULT_NONE &&
           std::chrono::steady_clock::now() < deadline && !isQuitRequested()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The pause keeps the loop from spinning when no events are pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (state != RESULT_OK) {
        note(L"调试器拒绝了连接或无法连接 " + toWString(debugAccess_.host) + L":" +
             std::to_wstring(debugAccess_.port));
        return false;
    }
    note(L"已连接调试器");
    // Must come after installQuitSignals in start: the watch saves the handlers it finds and calls
    // them first.
    quitWatch_.start();
    return true;
}

bool ModuleRunner::runModule() {
    const std::wstring& url = arguments_.moduleUrl;
    std::wstring file;
    data::Record definition;
    // A URL that does not resolve and a file that does not load give the same note and the same
    // answer.
    if (!getResourceUrl(url, file, true) || !loadModuleFile(file, definition)) {
        note(L"未能找到模块 " + url);
        return false;
    }
    definition.setKeyword(toString(url));
    Component module(createModule(definition, nullptr));
    if (!module.isValid()) {
        note(L"未能创建模块 " + url);
        return false;
    }
    // Becomes true only after execDialog has returned, so an exception before or during the dialog
    // leaves it false and the run ends with exit code 2.
    bool shown = false;
    try {
        callWithoutArguments(module.component(), "activeModule");
        callWithoutArguments(module.component(), "runModule");
        IComponent* scene = module.component()->getPlug("scene");
        // A module may have no scene, or one that is no IUiView; both end in the note below.
        IComponent* view = scene != nullptr ? scene->as("kiv.gui.IUiView") : nullptr;
        if (view != nullptr) {
            int kind = 0;
            ProcArgs showArgs;
            showArgs.push(&kind);
            view->kpc("execDialog", showArgs.data());
            shown = true;
        } else {
            note(L"模块没有界面 " + url);
        }
    } catch (const std::exception&) {
        note(L"模块运行出现异常 " + url);
    }
    module.release();
    return shown;
}

void ModuleRunner::finish() {
    // Makes a second call harmless: runModuleRunner calls finish itself, then the destructor calls
    // it again. It also covers a start that gave up before the runtime was started.
    if (!runtimeStarted_) return;
    runtimeStarted_ = false;
    if (debugging_) setDebugExecuter(nullptr);
    debugging_ = false;
    // Joins the watcher thread, which may call setDebugExecuter, before the remote debugger is
    // released.
    quitWatch_.stop();
    remoteDebugger_.release();
    runLog_.____detach(false);
    tray_.____detach(true);
    // Comes after the debugger, the run log and the tray icon have been let go, while the runtime
    // was still up.
    kiv_runtime_exit();
    launcher::stopGraphicsLibrary();
}

int runModuleRunner(int argc, char** argv) {
    ModuleRunner runner;
    if (!runner.start(argc, argv)) {
        runner.finish();
        return 1;
    }
    if (!runner.connectDebugger()) {
        runner.finish();
        return 3;
    }
    const bool shown = runner.runModule();
    runner.finish();
    return shown ? 0 : 2;
}

}  // namespace kiv::modulerunner
