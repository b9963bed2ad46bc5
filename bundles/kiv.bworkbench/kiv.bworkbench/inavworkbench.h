#pragma once
// kiv::bworkbench::INavWorkbench ("kiv.bworkbench.INavWorkbench"): the desktop of a site-map
// application: one site-map window, the events it raises relayed to the plugged application,
// network servers started and stopped around the event loop.

#include <string>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/feature.h"
#include "kiv/component/interfacecast.h"
#include "kiv/data/record.h"

namespace kiv::bworkbench {

class INavWorkbench : public PassiveComponent {
public:
    KIV_INTERFACE(INavWorkbench, "kiv.bworkbench.INavWorkbench")

    virtual RESULT setSiteMap(const data::Record& siteMap) = 0;
    virtual RESULT getSiteMap(data::Record& out) = 0;
    virtual RESULT setFullScreenShow(bool fullScreen) = 0;
    virtual RESULT getFullScreenShow(bool& out) = 0;
    virtual IComponent* siteMapMainWindow() = 0;
    virtual Feature& siteMapApplication(Feature& out) = 0;
    virtual bool installApplication(IComponent* application) = 0;
    virtual bool installServer(IComponent* server) = 0;
    virtual bool uninstallApplication() = 0;
    virtual bool uninstallServer(IComponent* server) = 0;
    virtual RESULT setTitle(const std::wstring& title) = 0;
    virtual RESULT setSiteMapURL(const std::wstring& url) = 0;
    virtual RESULT setSettingsName(const std::string& name) = 0;
    virtual RESULT run() = 0;
    virtual RESULT close() = 0;
    virtual RESULT applySiteMap() = 0;
    virtual RESULT loadSiteMap(const data::Record& siteMap) = 0;
    virtual RESULT findModule(const std::string& id, Feature& out) = 0;
    virtual RESULT setModuleRecord(const std::string& id, const data::Record& record) = 0;
    virtual RESULT moduleQuery(const std::string& id, data::Record& query) = 0;
    virtual RESULT runCommand(const std::string& command, const data::Record& item) = 0;
    virtual RESULT openModule(const std::string& id, const std::wstring& module, bool cached,
                              const data::Record& parameters) = 0;
    virtual RESULT currentModule(std::string& id, Feature& out) = 0;
    virtual RESULT moduleIds(std::vector<std::string>& out) = 0;
    virtual RESULT closeModule(const std::string& id) = 0;
    virtual RESULT updateModuleNavBar(const std::string& id) = 0;
    virtual RESULT onCommand(const std::string& command, const data::Record& parameters) = 0;
    virtual RESULT onRequestShowModule(const std::string& id, const std::wstring& module,
                                       bool created) = 0;
    virtual RESULT onShowModule(const std::string& id, const Feature& module, bool created) = 0;
    virtual RESULT onRequestCloseModule(const std::string& id, const Feature& module,
                                        bool flag) = 0;
    virtual RESULT onCloseModule(const std::string& id, bool flag) = 0;
    virtual RESULT onLoadSitemap(const data::Record& siteMap) = 0;
    virtual RESULT onRequestExit() = 0;
    // The handlers of the exit notifications.
    virtual RESULT onApplicationExit() = 0;
    virtual RESULT onRequestAppExit() = 0;
};

// kiv::bworkbench::INavWorkbenchAgent ("kiv.bworkbench.INavWorkbenchAgent"): hands out the
// running navigation workbench (plug "Navwokbench").
class INavWorkbenchAgent : public PassiveComponent {
public:
    KIV_INTERFACE(INavWorkbenchAgent, "kiv.bworkbench.INavWorkbenchAgent")

    virtual IComponent* navWorkbench() = 0;
};

}  // namespace kiv::bworkbench
