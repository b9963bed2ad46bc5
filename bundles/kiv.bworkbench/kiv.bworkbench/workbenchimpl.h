#pragma once
// WorkbenchImpl ("kiv.bworkbench.Workbench", a singleton): the runtime workbench. Its run logs
// in through the plugged application, shows the main window (restoring its saved position and
// dock layout on the first run), loads the main module from its own run-later queue, starts
// the servers, runs the event loop, then stops the servers and saves the window state. Item 1
// of its run-later queue loads the main module, items 1 and 2 rebuild actions, menus and tool
// bars from the application's UI definition.

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "kiv.bworkbench/handles.h"
#include "kiv.bworkbench/iapplication.h"
#include "kiv.bworkbench/iworkbench.h"
#include "kiv.bworkbench/logindialoginnerimpl.h"
#include "kiv.bworkbench/serverlist.h"
#include "kiv.gui/app/iapplication.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::bworkbench {

class WorkbenchImpl : public kit::PlugsByTable<kit::PropertiesByName<IWorkbench>> {
public:
    // Run-later items: load the main module (and rebuild), rebuild.
    static constexpr unsigned kLoadItem = 1;
    static constexpr unsigned kRebuildItem = 2;

    WorkbenchImpl(MetaObject* meta, IComponent* parent);
    ~WorkbenchImpl() override;

    IComponent* application() override;
    IComponent* mainWindow() override;
    bool installApplication(IApplication* application) override;
    bool installServer(IComponent* server) override;
    bool installModule(IComponent* module) override;
    bool installUiDefineBlock(IComponent* block) override;
    bool uninstallApplication() override;
    bool uninstallServer(IComponent* server) override;
    bool uninstallModule() override;
    bool uninstallUiDefineBlock() override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT run() override;
    RESULT addDockView(const std::wstring& title, IComponent* widget, int area) override;
    RESULT close() override;
    RESULT requestUiUpdate() override;

    RESULT reserved() { return RESULT_OK; }
    // The GUI application's exit notification: servers stopped, window state saved.
    RESULT onApplicationExit();
    // "kiv.bworkbench.notify.app.requestAppExit": closes the main window.
    RESULT onRequestAppExit();

    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    void showModuleScene(IComponent* module);
    void rebuildUi();
    void saveWindowState();
    gui::IMainWindow* window() const;

    PlugSlotS<IApplication> application_;
    ServerList servers_;
    FeaturePlugSlotS<ModuleFeature> module_;
    PlugSlotS<IComponent> block_;
    gui::InterfaceHandle<gui::IApplication> guiApplication_;
    gui::InterfaceHandle<gui::IMainWindow> mainWindow_;
    gui::InterfaceHandle<gui::IWidget> centralWidget_;
    std::vector<std::unique_ptr<Component>> dockViews_;
    ModuleFeature shownModule_;
    bool firstShow_ = false;
};

}  // namespace kiv::bworkbench
