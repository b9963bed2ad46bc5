#pragma once
// kiv::bworkbench::IWorkbench ("kiv.bworkbench.IWorkbench"): the runtime workbench, one per
// program: a main window showing the main module's scene, the application, network servers
// and an optional UI-definition block.

#include <string>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::bworkbench {

class IApplication;

class IWorkbench : public PassiveComponent {
public:
    KIV_INTERFACE(IWorkbench, "kiv.bworkbench.IWorkbench")

    virtual IComponent* application() = 0;
    virtual IComponent* mainWindow() = 0;
    virtual bool installApplication(IApplication* application) = 0;
    // False when the component is in the slot already.
    virtual bool installServer(IComponent* server) = 0;
    virtual bool installModule(IComponent* module) = 0;
    // Kept when it answers "kiv.gui.IUiDefineBlock".
    virtual bool installUiDefineBlock(IComponent* block) = 0;
    virtual bool uninstallApplication() = 0;
    // Every entry for null; false when the component is not in the slot.
    virtual bool uninstallServer(IComponent* server) = 0;
    virtual bool uninstallModule() = 0;
    virtual bool uninstallUiDefineBlock() = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    // 3 after the event loop ended; 0 when the login failed or the window could not be shown.
    virtual RESULT run() = 0;
    virtual RESULT addDockView(const std::wstring& title, IComponent* widget, int area) = 0;
    virtual RESULT close() = 0;
    virtual RESULT requestUiUpdate() = 0;
};

}  // namespace kiv::bworkbench
