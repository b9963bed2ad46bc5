#pragma once
// The module runner's sequence behind main: the runtime ("runner.log") with the aliases of the
// command line, the GUI application, the graphics library in run mode and the tray icon; then
// the module is loaded, made, activated and run, and its scene shown until the window closes.

#include <memory>
#include <string>

#include "kiv/component/component.h"
#include "launcher/interfaceproxy.h"
#include "runner/debugquitwatch.h"
#include "runner/modulerunarguments.h"
#include "runner/remotedebugaccess.h"
#include "runner/rundebugfrontend.h"

namespace kiv::modulerunner {

class ModuleRunner {
public:
    ModuleRunner() = default;
    ~ModuleRunner();
    ModuleRunner(const ModuleRunner&) = delete;
    ModuleRunner& operator=(const ModuleRunner&) = delete;

    // False when the run ends here (its usage text was shown).
    bool start(int argc, char** argv);
    // Under "-debug" with the designer's token: connects the remote debugger and waits for its
    // breakpoints; false when the designer refused or could not be reached.
    bool connectDebugger();
    // Runs the module; answers whether its scene was shown.
    bool runModule();
    void finish();

private:
    ModuleRunArguments arguments_;
    launcher::GuiApplication application_;
    launcher::TrayIcon tray_;
    Component runLog_;
    RunDebugFrontEnd debugFrontEnd_;
    Component remoteDebugger_;
    RemoteDebugAccess debugAccess_;
    DebugQuitWatch quitWatch_;
    bool runtimeStarted_ = false;
    bool debugging_ = false;
};

// The whole run; the process's exit code: 0 after the module ran, 1 when the arguments were
// refused, 2 when the module could not be shown, 3 when the designer's debugger refused the
// debug connection or could not be reached.
int runModuleRunner(int argc, char** argv);

}  // namespace kiv::modulerunner
