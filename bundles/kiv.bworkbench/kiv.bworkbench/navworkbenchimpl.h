#pragma once
// NavWorkbenchImpl ("kiv.bworkbench.NavWorkbench"): the desktop of a site-map application. It
// owns one site-map window, loads the site map into it, shows it full screen or as a window with
// its saved position and layout, runs the event loop and relays the window's events to the
// plugged site-map application. Shown modules get the workbench through their "NavWorkbench"
// slot; a dirty client module is asked to save before it closes, unless the application vetoed
// the close. Servers get one start and one stop per run.

#include <list>
#include <string>
#include <vector>

#include "kiv.bworkbench/ids.h"
#include "kiv.bworkbench/inavworkbench.h"
#include "kiv.bworkbench/serverlist.h"
#include "kiv.gui/app/iapplication.h"
#include "kiv.gui/navigation/isitemapmainwindow.h"
#include "kiv.gui/widget/interfacehandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/component/typedfeature.h"
#include "kiv/data/record.h"
#include "kiv/kit/accessors.h"
#include "kiv/kit/plugtable.h"

namespace kiv::bworkbench {

using SiteMapApplicationFeature = TypedFeature<feature::kSiteMapApplication>;

class NavWorkbenchImpl : public kit::PlugsByTable<kit::PropertiesByName<INavWorkbench>> {
public:
    // Run-later items: the signed 1 applies the site map, the unsigned 1 (posted by run) calls
    // the application's "onRun" once.
    static constexpr int kApplySiteMapItem = 1;
    static constexpr unsigned kRunItem = 1;

    NavWorkbenchImpl(MetaObject* meta, IComponent* parent);
    ~NavWorkbenchImpl() override;

    RESULT setSiteMap(const data::Record& siteMap) override;
    RESULT getSiteMap(data::Record& out) override;
    RESULT setFullScreenShow(bool fullScreen) override;
    RESULT getFullScreenShow(bool& out) override;
    IComponent* siteMapMainWindow() override;
    Feature& siteMapApplication(Feature& out) override;
    bool installApplication(IComponent* application) override;
    bool installServer(IComponent* server) override;
    bool uninstallApplication() override;
    bool uninstallServer(IComponent* server) override;
    RESULT setTitle(const std::wstring& title) override;
    RESULT setSiteMapURL(const std::wstring& url) override;
    RESULT setSettingsName(const std::string& name) override;
    RESULT run() override;
    RESULT close() override;
    RESULT applySiteMap() override;
    RESULT loadSiteMap(const data::Record& siteMap) override;
    RESULT findModule(const std::string& id, Feature& out) override;
    RESULT setModuleRecord(const std::string& id, const data::Record& record) override;
    RESULT moduleQuery(const std::string& id, data::Record& query) override;
    RESULT runCommand(const std::string& command, const data::Record& item) override;
    RESULT openModule(const std::string& id, const std::wstring& module, bool cached,
                      const data::Record& parameters) override;
    RESULT currentModule(std::string& id, Feature& out) override;
    RESULT moduleIds(std::vector<std::string>& out) override;
    RESULT closeModule(const std::string& id) override;
    RESULT updateModuleNavBar(const std::string& id) override;
    RESULT onCommand(const std::string& command, const data::Record& parameters) override;
    RESULT onRequestShowModule(const std::string& id, const std::wstring& module,
                               bool created) override;
    RESULT onShowModule(const std::string& id, const Feature& module, bool created) override;
    RESULT onRequestCloseModule(const std::string& id, const Feature& module, bool flag) override;
    RESULT onCloseModule(const std::string& id, bool flag) override;
    RESULT onLoadSitemap(const data::Record& siteMap) override;
    RESULT onRequestExit() override;
    RESULT onApplicationExit() override;
    RESULT onRequestAppExit() override;

    bool firstShow() const { return firstShow_; }

    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    gui::ISiteMapMainWindow* window() const { return window_.get(); }
    // Calls the application's procedure of that name with the arguments; 0 without component.
    RESULT relay(const char* procedure, void** args);
    void saveWindowState();

    FeaturePlugSlotS<SiteMapApplicationFeature> application_;
    ServerList servers_;
    gui::InterfaceHandle<gui::IApplication> guiApplication_;
    gui::InterfaceHandle<gui::ISiteMapMainWindow> window_;
    std::wstring title_;
    std::wstring siteMapUrl_;
    data::Record siteMap_;
    std::string settingsName_;
    bool firstShow_ = true;
    bool fullScreen_ = false;
    bool runCalled_ = false;
};

// NavWorkbenchAgentImpl ("kiv.bworkbench.NavWorkbenchAgent", a singleton): hands out the
// navigation workbench whose run is active, else the one it made (plug "Navwokbench").
class NavWorkbenchAgentImpl : public INavWorkbenchAgent {
public:
    NavWorkbenchAgentImpl(MetaObject* meta, IComponent* parent);
    ~NavWorkbenchAgentImpl() override;

    IComponent* navWorkbench() override;
    // The workbench whose run is active; null when none runs.
    static IComponent*& running();

    IComponent* getPlug(const std::string& name) override;

private:
    gui::InterfaceHandle<INavWorkbench> workbench_;
};

}  // namespace kiv::bworkbench
