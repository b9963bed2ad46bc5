#pragma once
// kiv::bworkbench::IBrowserWorkbench ("kiv.bworkbench.IBrowserWorkbench"): the browser
// workbench: a main window with a module widget, the main module, network servers and a
// UI-definition block.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::bworkbench {

class IBrowserWorkbench : public PassiveComponent {
public:
    KIV_INTERFACE(IBrowserWorkbench, "kiv.bworkbench.IBrowserWorkbench")

    virtual RESULT setStartModule(const std::wstring& module) = 0;
    virtual RESULT getStartModule(std::wstring& out) = 0;
    virtual RESULT setToolButtonStyle(int style) = 0;
    virtual RESULT getToolButtonStyle(int& out) = 0;
    virtual IComponent* mainWindow() = 0;
    virtual bool installServer(IComponent* server) = 0;
    virtual bool installMainModule(IComponent* module) = 0;
    // Kept when it answers "kiv.gui.IUiDefineBlock".
    virtual bool installUiDefineBlock(IComponent* block) = 0;
    virtual bool uninstallServer(IComponent* server) = 0;
    virtual bool uninstallMainModule() = 0;
    virtual bool uninstallUiDefineBlock() = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT run() = 0;
    virtual RESULT addDockView(const std::wstring& title, IComponent* widget, int area) = 0;
    virtual RESULT close() = 0;
    virtual RESULT requestUiUpdate() = 0;
    // The handler of the GUI application's exit notification.
    virtual RESULT onApplicationExit() = 0;
};

}  // namespace kiv::bworkbench
