/*
 * Puts the component interface of the navigation main window over the UiNavMainWindow held by
 * binder(). Most methods fetch that window, pass the call on and turn the outcome into a RESULT,
 * and they tolerate its absence. Closing a module is split in two: closeModule() stores the module
 * and queues a code, and onRunLater() does the work in a later turn. The constructor makes the
 * window before it subscribes to notices, and the destructor unsubscribes before it takes the
 * window apart.
 */
#include "kiv.gui/navigationmainwindowimpl.h"

#include <cstdint>

#include "kiv.gui/mainwindowstatusbar.h"
#include "kiv.gui/platform/windowsettings.h"
#include "kiv.gui/widgetcore.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

namespace {

constexpr const char* kLanguageChanged = "kiv.common.feature.notify.language.changed";
constexpr const char* kStyleChanged = "kiv.gui.notify.navigation.stylechanged";
// Saving and restoring must share this key, or the stored geometry is not found again.
constexpr const char* kGeometryKey = "windowposition";

// Items of other types are refused before get(), so a foreign entry in the batch is never taken
// for a code.
bool codeOf(const data::Variant& item, unsigned& code) {
    if (item.type() != type::TYPE_UINT32 && item.type() != type::TYPE_INT32) return false;
    return item.get(code);
}

}  // namespace

// The runtime data comes first, since it ties the component to its meta object and parent. The
// connections come last, so that notices find the window in place.
NavigationMainWindowImpl::NavigationMainWindowImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectTaskCentre(this);
    connectNotify(EventId(kLanguageChanged, ""), this, "onLanguageChanged", false);
    connectNotify(EventId(kStyleChanged, "#x"), this, "onNavigationStyleChanged", false);
}

// The window lets go of its modules and of this component before it is deleted later.
NavigationMainWindowImpl::~NavigationMainWindowImpl() {
    // The event names and the second arguments have to match those of the constructor for the
    // connections to be found.
    disconnectNotify(EventId(kLanguageChanged, ""), this);
    disconnectNotify(EventId(kStyleChanged, "#x"), this);
    if (UiNavMainWindow* ui = binder().ui()) {
        ui->setClosed();
        ui->releaseContent();
    }
    binder().releaseWidget();
    detachEventHandler();
    closingModule_ = Feature();
}

// Each code once per batch: a close, then the hidden pop-up's expiry, then the request; the
// pop-up follows the window only in a batch without the other two.
RESULT NavigationMainWindowImpl::onRunLater(const std::list<data::Variant>& items) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    // One flag for each code from 0 to 4; the `code < 5` test keeps the index inside the array, so
    // a further code needs both numbers raised. A batch of two closes, a reposition and a request
    // closes once, applies the request once and skips the reposition.
    bool seen[5] = {};
    for (const data::Variant& item : items) {
        unsigned code = 0;
        if (codeOf(item, code) && code < 5) seen[code] = true;
    }
    if (seen[UiNavMainWindow::kCloseModule] && closingModule_.isValid()) {
        ui->closeModule(closingModule_);
    }
    // Cleared after the close, so the component does not hold the module beyond this turn.
    if (seen[UiNavMainWindow::kCloseModule]) closingModule_ = Feature();
    if (seen[UiNavMainWindow::kClearHiddenPopup]) ui->clearHiddenPopupId();
    if (seen[UiNavMainWindow::kApplyRequest]) ui->applyRequest();
    if (seen[UiNavMainWindow::kRepositionPopup] && !seen[UiNavMainWindow::kApplyRequest] &&
        !seen[UiNavMainWindow::kClearHiddenPopup]) {
        ui->repositionPopup();
    }
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::setIconId(const std::string& iconId) {
    binder().setIconId(iconId);
    return RESULT_NONE;
}

// Makes the window on the first call only; later calls move the same window to the new parent and
// leave it alone when the parent is unchanged.
RESULT NavigationMainWindowImpl::createWidget(IComponent* parent) {
    QWidget* parentWidget = core().parentWidgetFor(parent);
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr) {
        binder().attach(new UiNavMainWindow(parentWidget, this));
    } else if (ui->parentWidget() != parentWidget) {
        // The flags are passed along because Qt's one-argument setParent() resets them. Qt also
        // hides the widget here, so it has to be shown again afterwards.
        ui->setParent(parentWidget, ui->windowFlags());
    }
    return binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

// --- INavigationMainWindow

RESULT NavigationMainWindowImpl::setCentralWidget(IComponent* widget) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr || widget == nullptr) return RESULT_NONE;
    return ui->setMainContent(widget) ? RESULT_OK : RESULT_NONE;
}

// Answers RESULT_OK even without a window or content, so callers have to test `out` for null.
RESULT NavigationMainWindowImpl::centralWidget(IComponent*& out) {
    UiNavMainWindow* ui = binder().ui();
    out = ui != nullptr ? ui->mainContent() : nullptr;
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::setSupportStatusBar(bool support) {
    return withUi([&](UiNavMainWindow& ui) { ui.setStatusBarVisible(support); });
}

RESULT NavigationMainWindowImpl::supportStatusBar(bool& out) {
    // Support is read from the existence of the bar; no separate flag is kept.
    return withUi([&](UiNavMainWindow& ui) { out = ui.ownStatusBar() != nullptr; });
}

RESULT NavigationMainWindowImpl::setNavigationModule(const std::wstring& id) {
    return withUi([&](UiNavMainWindow& ui) { ui.showBarModule(id); });
}

RESULT NavigationMainWindowImpl::navigationModule(std::wstring& out) {
    return withUi([&](UiNavMainWindow& ui) { out = ui.barModuleId(); });
}

RESULT NavigationMainWindowImpl::close() {
    return withUi([](UiNavMainWindow& ui) {
        // Marked before close(), because Qt delivers the close event inside that call and the
        // window should already count as closed by then.
        ui.setClosed();
        ui.close();
    });
}

RESULT NavigationMainWindowImpl::saveState(const std::string& organization,
                                           const std::string& application, const std::string& group,
                                           const std::string& key) {
    return saveWindowState(organization, application, group, key);
}

RESULT NavigationMainWindowImpl::restoreState(const std::string& organization,
                                              const std::string& application,
                                              const std::string& group, const std::string& key) {
    return restoreWindowState(organization, application, group, key);
}

// The key is fixed here, unlike saveState(), where the caller chooses group and key.
RESULT NavigationMainWindowImpl::saveGeometry(const std::string& organization,
                                              const std::string& application) {
    return saveWindowGeometry(organization, application, kGeometryKey);
}

RESULT NavigationMainWindowImpl::restoreGeometry(const std::string& organization,
                                                 const std::string& application) {
    return restoreWindowGeometry(organization, application, kGeometryKey);
}

RESULT NavigationMainWindowImpl::showStatusMessage(const std::wstring& text) {
    return withUi([&](UiNavMainWindow& ui) {
        // The bar may not exist until it is made visible, so this line has to precede the use of
        // ownStatusBar().
        ui.setStatusBarVisible(true);
        ui.ownStatusBar()->showMessageText(text);
    });
}

RESULT NavigationMainWindowImpl::flash() {
    if (UiNavMainWindow* ui = binder().ui()) platform::flashWindow(*ui);
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::requestModule(IComponent* source, const std::wstring& moduleId,
                                               int embed, int cache, int kind) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    // The integers act as flags: 0 is false and any other value, such as 2, is true. `kind` is
    // handed on unchanged.
    return ui->showModule(source, moduleId, embed != 0, cache != 0, kind) ? RESULT_OK : RESULT_NONE;
}

// RESULT_OK means that the close is queued, not that it has happened. The module stays referenced
// in closingModule_ until onRunLater() reaches it, so it is not closed inside the caller's own
// call.
RESULT NavigationMainWindowImpl::closeModule(const Feature& module) {
    if (binder().ui() == nullptr) return RESULT_NONE;
    closingModule_ = module;
    const data::Variant item(static_cast<unsigned>(UiNavMainWindow::kCloseModule));
    add_runlater(this, &item);
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::onTask(TaskEvent event, const std::string& task) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    // Only an added task brings the status bar up; a removal or change leaves its visibility as it
    // is.
    if (event == TaskEvent::Added) ui->setStatusBarVisible(true);
    passTaskToStatusBar(ui->ownStatusBar(), event, task);
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::onPopupHidden(IComponent* module) {
    if (UiNavMainWindow* ui = binder().ui()) ui->onPopupHidden(module);
    return RESULT_OK;
}

}  // namespace kiv::gui
