#pragma once
// BrowserWorkbenchImpl ("kiv.bworkbench.BrowserWorkbench", a singleton): the classic-window
// desktop: a main window whose module widget shows the main module's scene, dock views around
// it, actions, menus and tool bars from the UI definition a plugged block fills. The window is
// placed from "mainwindow_pos" on every run; the user settings ("kiv"/"kbrowser") are applied
// by each UI refresh. "StartModule" and "ToolButtonStyle" are kept; run applies a stored
// tool-button style, else 3 (text under the icon).

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kiv.bworkbench/ibrowserworkbench.h"
#include "kiv.bworkbench/logindialoginnerimpl.h"
#include "kiv.bworkbench/serverlist.h"
#include "kiv.gui/app/iapplication.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/window/imainwindow.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::bworkbench {

class BrowserWorkbenchImpl : public kit::PlugsByTable<kit::PropertiesByName<IBrowserWorkbench>> {
public:
    static constexpr unsigned kRefreshItem = 1;
    static constexpr unsigned kBlockRefreshItem = 2;
    static constexpr int kTextUnderIcon = 3;

    BrowserWorkbenchImpl(MetaObject* meta, IComponent* parent);
    ~BrowserWorkbenchImpl() override;

    RESULT setStartModule(const std::wstring& module) override;
    RESULT getStartModule(std::wstring& out) override;
    RESULT setToolButtonStyle(int style) override;
    RESULT getToolButtonStyle(int& out) override;
    IComponent* mainWindow() override;
    bool installServer(IComponent* server) override;
    bool installMainModule(IComponent* module) override;
    bool installUiDefineBlock(IComponent* block) override;
    bool uninstallServer(IComponent* server) override;
    bool uninstallMainModule() override;
    bool uninstallUiDefineBlock() override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT run() override;
    RESULT addDockView(const std::wstring& title, IComponent* widget, int area) override;
    RESULT close() override;
    RESULT requestUiUpdate() override;
    RESULT onApplicationExit() override;

    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    gui::IMainWindow* window() const { return mainWindow_.get(); }
    void refreshUi();
    void saveWindowState();

    ServerList servers_;
    FeaturePlugSlotS<ModuleFeature> mainModule_;
    PlugSlotS<IComponent> block_;
    gui::InterfaceHandle<gui::IApplication> guiApplication_;
    gui::InterfaceHandle<gui::IMainWindow> mainWindow_;
    gui::InterfaceHandle<gui::IWidget> moduleWidget_;
    std::vector<std::unique_ptr<Component>> dockViews_;
    gui::InterfaceHandle<gui::IUiDefine> uiDefine_;
    std::wstring startModule_;
    std::optional<int> toolButtonStyle_;
};

}  // namespace kiv::bworkbench
