/*
 * Answers component calls for the site map main window by passing them on to the Qt window that
 * the binder holds. The handlers here look the window up again on each call, because the pointer
 * is null until createWidget has run and again once the window is gone. Work also arrives from
 * outside: notifications connected in the constructor, task events, and batches of codes given to
 * onRunLater. Two plugs, the event callback and the custom one, are kept in slots of this object
 * and are detached in the destructor.
 */
#include "kiv.gui/sitemapmainwindowimpl.h"

#include "kiv.gui/mainwindowstatusbar.h"
#include "kiv.gui/platform/windowsettings.h"
#include "kiv.gui/widgetcore.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

namespace {

constexpr const char* kLanguageChanged = "kiv.common.feature.notify.language.changed";
constexpr const char* kStyleChanged = "kiv.gui.notify.navigation.stylechanged";
// Saving and restoring the geometry share this key, so changing it makes positions stored earlier
// unreachable.
constexpr const char* kGeometryKey = "winpos";

// Accepts signed and unsigned 32-bit items. For an item of another type it returns false and
// leaves code untouched, so the caller can skip that item and go on with the batch.
bool codeOf(const data::Variant& item, unsigned& code) {
    if (item.type() != type::TYPE_UINT32 && item.type() != type::TYPE_INT32) return false;
    return item.get(code);
}

// Callers fold a missing window and a window that refused the request into the same false, so
// RESULT_NONE does not tell the two apart.
RESULT okIf(bool done) {
    return done ? RESULT_OK : RESULT_NONE;
}

}  // namespace

SiteMapMainWindowImpl::SiteMapMainWindowImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectTaskCentre(this);
    // The handlers are given by name as text, so renaming such a method means changing the string
    // here too. The destructor must pass the same event ids to disconnect.
    connectNotify(EventId(kLanguageChanged, ""), this, "onLanguageChanged", false);
    connectNotify(EventId(kStyleChanged, "#x"), this, "onNavigationStyleChanged", false);
}

// The window cleans up (modules, pop-ups, bars) while this component still answers, then goes
// later.
SiteMapMainWindowImpl::~SiteMapMainWindowImpl() {
    // Notifications are cut first, so none is delivered while the window is being taken apart.
    disconnectNotify(EventId(kLanguageChanged, ""), this);
    disconnectNotify(EventId(kStyleChanged, "#x"), this);
    if (UiSiteMapMainWindow* ui = binder().ui()) {
        ui->releaseContent();
        // The widget is only retired by releaseWidget and may be deleted after this object is
        // gone, so it has to drop its owner pointer now.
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
    // One flag per code, 0 to 3. The bound check below keeps larger codes from indexing past the
    // array, and repeated codes collapse into one flag.
    bool seen[4] = {};
    for (const data::Variant& item : items) {
        unsigned code = 0;
        if (codeOf(item, code) && code < 4) seen[code] = true;
    }
    // The order is fixed here and does not follow the batch: if the deletion code comes first and
    // the placement code twice after it, the pop-up is still placed once and the queued pop-ups
    // are deleted last.
    if (seen[UiSiteMapMainWindow::kRunPendingCommand]) ui->runPendingCommand();
    if (seen[UiSiteMapMainWindow::kPlacePopup]) ui->placeCurrentPopup();
    if (seen[UiSiteMapMainWindow::kDeletePendingPopups]) ui->deletePendingPopups();
    return RESULT_OK;
}

// The two slots of this class are matched without regard to case and answered here; other names go
// to the base class.
bool SiteMapMainWindowImpl::getPlugs(const std::string& name, std::vector<IComponent*>& out) {
    const kit::CaseBlindEqual same;
    if (same(name, UiSiteMapMainWindow::kEventCallbackSlot)) {
        out.push_back(eventCallback_.component());
        return true;
    }
    if (same(name, UiSiteMapMainWindow::kCustomSlot)) {
        out.push_back(custom_.component());
        return true;
    }
    return Base::getPlugs(name, out);
}

bool SiteMapMainWindowImpl::installPlugToSlot(const std::string& name, IComponent* plug) {
    if (name == UiSiteMapMainWindow::kEventCallbackSlot) return setSitemapEventCallback(plug);
    if (name == UiSiteMapMainWindow::kCustomSlot) return setSitemapCustom(plug);
    return Base::installPlugToSlot(name, plug);
}

void SiteMapMainWindowImpl::uninstallPlugFromSlot(const std::string& name, IComponent* plug) {
    // An empty name stands for all slots: both plugs are detached and the base class is told as
    // well. The plug argument is not compared for these two slots, so whatever sits in them is
    // detached.
    if (name.empty() || name == UiSiteMapMainWindow::kEventCallbackSlot) eventCallback_.detach();
    if (name.empty() || name == UiSiteMapMainWindow::kCustomSlot) custom_.detach();
    Base::uninstallPlugFromSlot(name, plug);
}

RESULT SiteMapMainWindowImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_NONE;
}

// Can be called again: an existing window is kept and only moved to the new parent, so its loaded
// site map and modules are not rebuilt.
RESULT SiteMapMainWindowImpl::createWidget(IComponent* parent) {
    QWidget* parentWidget = core().parentWidgetFor(parent);
    UiSiteMapMainWindow* ui = binder().ui();
    if (ui == nullptr) {
        binder().attach(new UiSiteMapMainWindow(parentWidget, this));
    } else if (ui->parentWidget() != parentWidget) {
        // The flags are handed back in because QWidget's setParent with a parent alone resets
        // them. Qt also hides a widget when its parent changes, so it must be shown again
        // afterwards.
        ui->setParent(parentWidget, ui->windowFlags());
    }
    return okIf(binder().ui() != nullptr);
}

// --- ISiteMapMainWindow

RESULT SiteMapMainWindowImpl::setSupportStatusBar(bool support) {
    return withUi([&](UiSiteMapMainWindow& ui) { ui.setStatusBarVisible(support); });
}

RESULT SiteMapMainWindowImpl::supportStatusBar(bool& out) {
    return withUi([&](UiSiteMapMainWindow& ui) { out = ui.ownStatusBar() != nullptr; });
}

// RESULT_OK needs both a window and a successful load; nothing is stored here for a window created
// later.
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

// Detaching is reported as true whether or not a callback was plugged.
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

RESULT SiteMapMainWindowImpl::saveState(const std::string& organization,
                                        const std::string& application, const std::string& group,
                                        const std::string& key) {
    return saveWindowState(organization, application, group, key);
}

RESULT SiteMapMainWindowImpl::restoreState(const std::string& organization,
                                           const std::string& application, const std::string& group,
                                           const std::string& key) {
    return restoreWindowState(organization, application, group, key);
}

RESULT SiteMapMainWindowImpl::saveGeometry(const std::string& organization,
                                           const std::string& application) {
    return saveWindowGeometry(organization, application, kGeometryKey);
}

RESULT SiteMapMainWindowImpl::restoreGeometry(const std::string& organization,
                                              const std::string& application) {
    return restoreWindowGeometry(organization, application, kGeometryKey);
}

RESULT SiteMapMainWindowImpl::showStatusMessage(const std::wstring& text) {
    return withUi([&](UiSiteMapMainWindow& ui) {
        // The status bar is optional, and without one the text is dropped silently.
        if (ui.ownStatusBar() != nullptr) ui.ownStatusBar()->showMessageText(text);
    });
}

// Answers RESULT_OK even when there is no window to flash.
RESULT SiteMapMainWindowImpl::flash() {
    if (UiSiteMapMainWindow* ui = binder().ui()) platform::flashWindow(*ui);
    return RESULT_OK;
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
    // Having no window counts as RESULT_OK here; RESULT_NONE is left for a window that did not
    // take the record.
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

// The three numbers are ignored and the lambda is empty, so the result depends only on withUi
// itself.
RESULT SiteMapMainWindowImpl::relay(int, int, int) {
    return withUi([](UiSiteMapMainWindow&) {});
}

RESULT SiteMapMainWindowImpl::onLanguageChanged() {
    if (UiSiteMapMainWindow* ui = binder().ui()) ui->retranslate();
    return RESULT_OK;
}

RESULT SiteMapMainWindowImpl::onTask(TaskEvent event, const std::string& task) {
    UiSiteMapMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    // A new task brings the status bar up before ownStatusBar is read on the next line, so the bar
    // just made visible gets the event. Other events leave the bar's visibility as it is.
    if (event == TaskEvent::Added) ui->setStatusBarVisible(true);
    passTaskToStatusBar(ui->ownStatusBar(), event, task);
    return RESULT_OK;
}

RESULT SiteMapMainWindowImpl::onPopupHidden(IComponent* view) {
    if (UiSiteMapMainWindow* ui = binder().ui()) ui->closePopupOf(view);
    return RESULT_OK;
}

}  // namespace kiv::gui
