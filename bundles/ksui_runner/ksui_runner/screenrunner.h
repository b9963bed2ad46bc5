#pragma once
// The screen runner's sequence behind main: start the runtime and the graphics library with the
// folders of the command line, put a tray icon up, run the UI module of the application type on
// the drawing file and show its scene in a modal dialog; then stop everything.

#include <memory>
#include <string>

#include "kiv.common/features.h"
#include "kiv/component/component.h"
#include "launcher/interfaceproxy.h"

namespace kiv::data {
class Record;
}  // namespace kiv::data

namespace kiv::runner {

class RunnerArguments;

// The run in its three phases; runScreenRunner calls them in order.
class ScreenRunner {
public:
    ScreenRunner();
    ~ScreenRunner();
    ScreenRunner(const ScreenRunner&) = delete;
    ScreenRunner& operator=(const ScreenRunner&) = delete;

    // Starts the runtime, the GUI application, the tray icon and the graphics library from the
    // command line. False when the run ends here: a switch was missing (its usage text was
    // shown) or there is no program path.
    bool start(int argc, char** argv);
    // Makes the module of the type, hands it the value record and shows its scene modally;
    // returns when the dialog closed. Exceptions end the phase quietly.
    void showScreen();
    // Stops the runtime, then the graphics library; after start, whatever it answered.
    void finish();

    // The module while showScreen runs; null before and after.
    IComponent* module() const { return module_ ? module_->component() : nullptr; }
    // The tray icon after start; null before and after the run.
    IComponent* trayIcon() const { return tray_.component(); }

private:
    void showModule();

    std::unique_ptr<RunnerArguments> arguments_;
    launcher::GuiApplication application_;
    launcher::TrayIcon tray_;
    Component runLog_;
    // Made once the runtime's configuration is read: a feature looks up its bundle's definition.
    std::unique_ptr<common::feature::Module> module_;
    bool runtimeStarted_ = false;
};

// The UI module of an application type ("pxl", "qel", "pxlt"); empty for another type.
std::wstring moduleUrlOf(const std::string& type);

// The drawing file of "-f" inside the project root/name, as a file path; empty when it does not
// exist or when the project name or the file leads out of the project folder.
std::wstring resolveDrawingFile(const std::wstring& projectRoot, const std::wstring& projectName,
                                const std::wstring& file);

// The value record handed to the module through "setModuleValue".
void buildModuleValue(const RunnerArguments& arguments, data::Record& value);

// The whole run; answers the process's exit code, 0 on every path.
int runScreenRunner(int argc, char** argv);

}  // namespace kiv::runner
