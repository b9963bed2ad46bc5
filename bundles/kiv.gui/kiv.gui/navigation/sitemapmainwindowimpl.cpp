#include "kiv.gui/navigation/sitemapmainwindowimpl.h"

#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::gui {

namespace {

constexpr const char* kSitemapGeometryKey = "winpos";

RESULT okIf(bool done) {
    return done ? RESULT_OK : RESULT_NONE;
}

}  // namespace

SiteMapMainWindowImpl::SiteMapMainWindowImpl(MetaObject* meta, IComponent* parent)
    : Base(kSitemapGeometryKey) {
    sitemapPlugs_.featureSlot(eventCallback_).featureSlot(custom_);
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectNotifications();
}

// The window cleans up (modules, pop-ups, bars) while this component still answers, then goes
// later.
SiteMapMainWindowImpl::~SiteMapMainWindowImpl() {
    disconnectNotifications();
    if (UiSiteMapMainWindow* ui = binder().ui()) {
        ui->releaseContent();
        ui->forgetOwner();
    }
    binder().releaseWidget();
    detachEventHandler();
    eventCallback_.detach();
    custom_.detach();
}

// Each code once per batch: the pending command, then the pop-up's placement, then the
// deletion of the queued pop-ups.
RESULT SiteMapMainWindowImpl::onRunLater(const std::list<data::Variant>& items) {
    UiSiteMapMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    bool seen[UiSiteMapMainWindow::kDeletePendingPopups + 1] = {};
    codesIn(items, seen);
    if (seen[UiSiteMapMainWindow::kRunPendingCommand]) ui->runPendingCommand();
    if (seen[UiSiteMapMainWindow::kPlacePopup]) ui->placeCurrentPopup();
    if (seen[UiSiteMapMainWindow::kDeletePendingPopups]) ui->deletePendingPopups();
    return RESULT_OK;
}

bool SiteMapMainWindowImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    return sitemapPlugs_.getPlugs(name, out) || Base::getPlugs(name, out);
}

// A null plug empties a slot of this class; an install into one answers true.
bool SiteMapMainWindowImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    return sitemapPlugs_.put(name, plug) || Base::installPlugToSlot(name, plug);
}

void SiteMapMainWindowImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    sitemapPlugs_.uninstall(name, plug);
    Base::uninstallPlugFromSlot(name, plug);
}

// --- ISiteMapMainWindow

RESULT SiteMapMainWindowImpl::setSiteMap(const data::Record& siteMap) {
    UiSiteMapMainWindow* ui = binder().ui();
    return okIf(ui != nullptr && ui->loadSitemap(siteMap));
}

RESULT SiteMapMainWindowImpl::siteMap(data::Record& out) {
    return withUi([&](UiSiteMapMainWindow& ui) { out.copyFrom(ui.sitemap(), true); });
}

bool SiteMapMainWindowImpl::setSitemapEventCallback(IComponent* callback) {
    return eventCallback_.plug(callback);
}

bool SiteMapMainWindowImpl::setSitemapCustom(IComponent* custom) {
    return custom_.plug(custom);
}

bool SiteMapMainWindowImpl::removeSitemapEventCallback() {
    eventCallback_.detach();
    return true;
}

bool SiteMapMainWindowImpl::removeSitemapCustom() {
    custom_.detach();
    return true;
}

RESULT SiteMapMainWindowImpl::close() {
    return withUi([](UiSiteMapMainWindow& ui) { ui.close(); });
}

RESULT SiteMapMainWindowImpl::showStatusMessage(const std::wstring& text) {
    return withUi([&](UiSiteMapMainWindow& ui) {
        if (ui.ownStatusBar() != nullptr) ui.ownStatusBar()->showMessageText(text);
    });
}

RESULT SiteMapMainWindowImpl::executeCommand(const std::string& command, const data::Record& item) {
    return withUi([&](UiSiteMapMainWindow& ui) { ui.sendCommand(command, item); });
}

RESULT SiteMapMainWindowImpl::openClientModule(const std::string& id, const std::wstring& module,
                                               bool cached, const data::Record& params) {
    return withUi(
        [&](UiSiteMapMainWindow& ui) { ui.showClientModule(id, module, cached, params); });
}

RESULT SiteMapMainWindowImpl::activateItem(const std::string& id) {
    UiSiteMapMainWindow* ui = binder().ui();
    return okIf(ui != nullptr && ui->activateItem(id));
}

RESULT SiteMapMainWindowImpl::reservedQuery() {
    return binder().ui() != nullptr ? RESULT_NONE : RESULT_OK;
}

RESULT SiteMapMainWindowImpl::storeModuleRecord(const std::string& id, const data::Record& record) {
    UiSiteMapMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    return okIf(ui->setCustomRecord(id, record));
}

RESULT SiteMapMainWindowImpl::currentModule(std::string& id, Feature& out) {
    return withUi([&](UiSiteMapMainWindow& ui) { ui.currentClientModule(id, out); });
}

RESULT SiteMapMainWindowImpl::selectModule(const std::string& id) {
    return withUi([&](UiSiteMapMainWindow& ui) { ui.refreshClientToolBar(id); });
}

RESULT SiteMapMainWindowImpl::listModules(std::vector<std::string>& out) {
    return withUi([&](UiSiteMapMainWindow& ui) { ui.cachedModuleNames(out); });
}

RESULT SiteMapMainWindowImpl::findModule(const std::string& id, Feature& out) {
    UiSiteMapMainWindow* ui = binder().ui();
    return okIf(ui != nullptr && ui->moduleFeature(id, out));
}

RESULT SiteMapMainWindowImpl::closeModule(const std::string& id) {
    UiSiteMapMainWindow* ui = binder().ui();
    return okIf(ui != nullptr && ui->closeModule(id));
}

RESULT SiteMapMainWindowImpl::relay(int, int, int) {
    return withUi([](UiSiteMapMainWindow&) {});
}

RESULT SiteMapMainWindowImpl::onLanguageChanged() {
    if (UiSiteMapMainWindow* ui = binder().ui()) ui->retranslate();
    return RESULT_OK;
}

RESULT SiteMapMainWindowImpl::onPopupHidden(IComponent* view) {
    if (UiSiteMapMainWindow* ui = binder().ui()) ui->closePopupOf(view);
    return RESULT_OK;
}

}  // namespace kiv::gui
