#include "kiv.bworkbench/navworkbenchimpl.h"

#include <QCoreApplication>

#include "kiv/base/datatype.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"

namespace kiv::bworkbench {

namespace {

constexpr const char* kNavOrganisation = "kiv";
constexpr const char* kLayoutGroup = "sitemap";
constexpr const char* kEventCallbackFeature = "kiv.gui.feature.SitemapEventCallback";

// Plugs the workbench into the module's "NavWorkbench" slot when it offers the feature.
bool plugInto(IComponent* module, const char* featureId, IComponent* workbench) {
    Feature offered;
    offered.____attach("kiv.gui.feature.SitemapModule", module);
    offered.____attach("kiv.gui.feature.SitemapClientModule", module);
    if (!offered.____attach(featureId, module) || offered.component() == nullptr) return false;
    offered.component()->installPlugToSlot("NavWorkbench", workbench);
    return true;
}

}  // namespace

NavWorkbenchImpl::NavWorkbenchImpl(MetaObject* meta, IComponent* parent)
    : application_("Application", this), servers_("Server", this) {
    plugs_.featureSlot(application_).multiSlot(servers_, nullptr);
    guiApplication_.____attach(kiv_component_create("kiv.gui.Application", nullptr));
    runtimeData().create(meta, this, parent, true);
    const std::wstring program = kiv_runtime_exepath_get();
    if (!program.empty()) QCoreApplication::addLibraryPath(QString::fromStdWString(program));
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + "/plugins/");
    window_.____attach(kiv_component_create("kiv.gui.SiteMapMainWindow", nullptr));
    if (gui::ISiteMapMainWindow* main = window()) main->setSitemapEventCallback(this);
    connectNotify(EventId(kApplicationExitNotify, ""), this, "onApplicationExit", false);
    connectNotify(EventId(kRequestAppExitNotify, ""), this, "onRequestAppExit", false);
}

NavWorkbenchImpl::~NavWorkbenchImpl() {
    if (NavWorkbenchAgentImpl::running() == this) NavWorkbenchAgentImpl::running() = nullptr;
    disconnectNotify(EventId(kApplicationExitNotify, ""), this);
    disconnectNotify(EventId(kRequestAppExitNotify, ""), this);
    servers_.stop();
    if (gui::ISiteMapMainWindow* main = window()) main->removeSitemapEventCallback();
    application_.detach();
    servers_.clear();
    window_.release();
    runtimeData().release();
}

RESULT NavWorkbenchImpl::setSiteMap(const data::Record& siteMap) {
    siteMap_.copyFrom(siteMap, true);
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::getSiteMap(data::Record& out) {
    out.copyFrom(siteMap_, true);
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::setFullScreenShow(bool fullScreen) {
    fullScreen_ = fullScreen;
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::getFullScreenShow(bool& out) {
    out = fullScreen_;
    return RESULT_OK;
}

IComponent* NavWorkbenchImpl::siteMapMainWindow() {
    return window_.component();
}

Feature& NavWorkbenchImpl::siteMapApplication(Feature& out) {
    IComponent* plugged = application_.feature().component();
    out.____attach(kEventCallbackFeature, plugged);
    out.____attach(feature::kSiteMapApplication, plugged);
    return out;
}

bool NavWorkbenchImpl::installApplication(IComponent* application) {
    application_.plug(application);
    return true;
}

bool NavWorkbenchImpl::installServer(IComponent* server) {
    return servers_.add(server);
}

bool NavWorkbenchImpl::uninstallApplication() {
    application_.detach();
    return true;
}

bool NavWorkbenchImpl::uninstallServer(IComponent* server) {
    return servers_.remove(server);
}

RESULT NavWorkbenchImpl::setTitle(const std::wstring& title) {
    title_ = title;
    if (gui::ISiteMapMainWindow* main = window()) main->setLabel(title);
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::setSiteMapURL(const std::wstring& url) {
    siteMapUrl_ = url;
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::setSettingsName(const std::string& name) {
    settingsName_ = name;
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::run() {
    SiteMapApplicationFeature& app = application_.feature();
    if (app.isValid()) {
        IComponent* self = this;
        IComponent* windowComponent = window_.component();
        void* args[] = {ProcArgs::countSlot(2), &self, &windowComponent};
        if (app.kpc("onInit", args) != RESULT_OK) return RESULT_NONE;
    }
    gui::ISiteMapMainWindow* main = window();
    std::wstring path;
    getResourceUrl(siteMapUrl_, path, true);
    data::Record loaded;
    if (!path.empty() && loaded.loadFromRecordFile(path) && main != nullptr) {
        main->setSiteMap(loaded);
    }
    if (main != nullptr && firstShow_) {
        main->setVisible(false);
        main->setGeometry(30, 50, 1024, 768);
        if (main->restoreGeometry(kNavOrganisation, settingsName_) != RESULT_OK)
            main->showMaximized();
        main->restoreState(kNavOrganisation, settingsName_, kLayoutGroup, "default");
        main->setVisible(false);
        firstShow_ = false;
    }
    if (main == nullptr) return RESULT_NONE;
    if ((fullScreen_ ? main->showFullScreen() : main->show()) != RESULT_OK) return RESULT_NONE;
    IComponent* before = NavWorkbenchAgentImpl::running();
    NavWorkbenchAgentImpl::running() = this;
    runCalled_ = false;
    const data::Variant item(kRunItem);
    add_runlater(this, &item);
    servers_.start();
    if (gui::IApplication* loop = guiApplication_.get()) loop->exec();
    servers_.stop();
    // A full-screen run saves its position only through the exit handlers.
    if (!fullScreen_) saveWindowState();
    NavWorkbenchAgentImpl::running() = before;
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::close() {
    if (gui::ISiteMapMainWindow* main = window()) main->close();
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::applySiteMap() {
    if (gui::ISiteMapMainWindow* main = window()) main->setSiteMap(siteMap_);
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::loadSiteMap(const data::Record& siteMap) {
    siteMap_.copyFrom(siteMap, true);
    const data::Variant item(kApplySiteMapItem);
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::findModule(const std::string& id, Feature& out) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->findModule(id, out) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::setModuleRecord(const std::string& id, const data::Record& record) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->storeModuleRecord(id, record) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::moduleQuery(const std::string&, data::Record&) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->reservedQuery() : RESULT_NONE;
}

RESULT NavWorkbenchImpl::runCommand(const std::string& command, const data::Record& item) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->executeCommand(command, item) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::openModule(const std::string& id, const std::wstring& module, bool cached,
                                    const data::Record& parameters) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->openClientModule(id, module, cached, parameters) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::currentModule(std::string& id, Feature& out) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->currentModule(id, out) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::moduleIds(std::vector<std::string>& out) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->listModules(out) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::closeModule(const std::string& id) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->closeModule(id) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::updateModuleNavBar(const std::string& id) {
    gui::ISiteMapMainWindow* main = window();
    return main != nullptr ? main->selectModule(id) : RESULT_NONE;
}

RESULT NavWorkbenchImpl::relay(const char* procedure, void** args) {
    SiteMapApplicationFeature& app = application_.feature();
    if (app.component() == nullptr) return RESULT_NONE;
    return app.kpc(procedure, args);
}

RESULT NavWorkbenchImpl::onCommand(const std::string& command, const data::Record& parameters) {
    if (!application_.feature().isValid()) return RESULT_OK;
    std::string name = command;
    data::Record copy;
    copy.copyFrom(parameters, true);
    void* args[] = {ProcArgs::countSlot(2), &name, &copy};
    return relay("onCommand", args);
}

RESULT NavWorkbenchImpl::onRequestShowModule(const std::string& id, const std::wstring& module,
                                             bool created) {
    if (!application_.feature().isValid()) return RESULT_OK;
    std::string name = id;
    std::wstring url = module;
    void* args[] = {ProcArgs::countSlot(3), &name, &url, &created};
    return relay("onRequestShowModule", args);
}

RESULT NavWorkbenchImpl::onShowModule(const std::string& id, const Feature& module, bool created) {
    IComponent* shown = module.component();
    if (shown != nullptr && created && !plugInto(shown, feature::kClientModule, this)) {
        plugInto(shown, feature::kSitemapModule, this);
    }
    if (!application_.feature().isValid()) return RESULT_NONE;
    std::string name = id;
    Feature copy(module);
    void* args[] = {ProcArgs::countSlot(3), &name, &copy, &created};
    return relay("onShowModule", args);
}

RESULT NavWorkbenchImpl::onRequestCloseModule(const std::string& id, const Feature& module,
                                              bool flag) {
    if (!application_.feature().isValid()) return RESULT_OK;
    std::string name = id;
    Feature copy(module);
    void* args[] = {ProcArgs::countSlot(3), &name, &copy, &flag};
    if (relay("onRequestCloseModule", args) != RESULT_OK) return RESULT_NONE;
    Feature client;
    IComponent* shown = module.component();
    client.____attach("kiv.gui.feature.SitemapModule", shown);
    client.____attach("kiv.gui.feature.SitemapClientModule", shown);
    if (!client.____attach(feature::kClientModule, shown) || client.component() == nullptr) {
        return RESULT_OK;
    }
    bool dirty = false;
    void* dirtyArgs[] = {ProcArgs::countSlot(1), &dirty};
    client.kpc("isDirty", dirtyArgs);
    if (!dirty) return RESULT_OK;
    void* none[] = {ProcArgs::countSlot(0)};
    // A module that could not save stays open.
    return client.kpc("save", none) == RESULT_OK ? RESULT_OK : RESULT_NONE;
}

RESULT NavWorkbenchImpl::onCloseModule(const std::string& id, bool flag) {
    if (!application_.feature().isValid()) return RESULT_OK;
    std::string name = id;
    void* args[] = {ProcArgs::countSlot(2), &name, &flag};
    return relay("onCloseModule", args);
}

RESULT NavWorkbenchImpl::onLoadSitemap(const data::Record& siteMap) {
    if (!application_.feature().isValid()) return RESULT_OK;
    data::Record copy;
    copy.copyFrom(siteMap, true);
    void* args[] = {ProcArgs::countSlot(1), &copy};
    return relay("onLoadSitemap", args);
}

RESULT NavWorkbenchImpl::onRequestExit() {
    if (!application_.feature().isValid()) return RESULT_OK;
    void* args[] = {ProcArgs::countSlot(0)};
    return relay("onRequestExit", args);
}

RESULT NavWorkbenchImpl::onApplicationExit() {
    servers_.stop();
    saveWindowState();
    return RESULT_OK;
}

RESULT NavWorkbenchImpl::onRequestAppExit() {
    onApplicationExit();
    return close();
}

IComponent* NavWorkbenchImpl::getPlug(const std::string& name) {
    if (name == "SiteMapMainWindow") return siteMapMainWindow();
    if (name == "SiteMapApplication") {
        Feature out;
        return siteMapApplication(out).component();
    }
    return nullptr;
}

RESULT NavWorkbenchImpl::onRunLater(const std::list<data::Variant>& items) {
    bool apply = false;
    bool runNow = false;
    for (const data::Variant& item : items) {
        if (item.type() == type::TYPE_INT32) {
            int value = 0;
            item.get(value);
            apply = apply || value == kApplySiteMapItem;
        } else if (item.type() == type::TYPE_UINT32) {
            unsigned value = 0;
            item.get(value);
            runNow = runNow || value == kRunItem;
        }
    }
    if (apply) applySiteMap();
    if (runNow && !runCalled_ && application_.feature().component() != nullptr) {
        runCalled_ = true;
        IComponent* self = this;
        void* args[] = {ProcArgs::countSlot(1), &self};
        relay("onRun", args);
    }
    return RESULT_OK;
}

void NavWorkbenchImpl::saveWindowState() {
    gui::ISiteMapMainWindow* main = window();
    if (main == nullptr) return;
    main->saveGeometry(kNavOrganisation, settingsName_);
    main->saveState(kNavOrganisation, settingsName_, kLayoutGroup, "default");
}

NavWorkbenchAgentImpl::NavWorkbenchAgentImpl(MetaObject* meta, IComponent*) {
    runtimeData().create(meta, this, nullptr, true);
    workbench_.____attach(kiv_component_create(kNavWorkbenchClass, this));
}

NavWorkbenchAgentImpl::~NavWorkbenchAgentImpl() {
    workbench_.release();
    runtimeData().release();
}

IComponent*& NavWorkbenchAgentImpl::running() {
    static IComponent* active = nullptr;
    return active;
}

IComponent* NavWorkbenchAgentImpl::navWorkbench() {
    if (IComponent* active = running()) return active;
    return workbench_.component();
}

IComponent* NavWorkbenchAgentImpl::getPlug(const std::string& name) {
    return name == "Navwokbench" ? navWorkbench() : nullptr;
}

}  // namespace kiv::bworkbench
