/*
 * Connects the navigation main window's interface to its Qt window, which does the showing and
 * closing of modules. Work that must not run inside the caller's call is posted as a numeric code
 * and carried out by onRunLater(), where a batch of codes is put into a fixed order. The module to
 * close waits in closingModule_ between the two.
 */
#include "kiv.gui/navigation/navigationmainwindowimpl.h"

#include "kiv.gui/app/runlaterpost.h"
#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

namespace {

constexpr const char* kNavigationGeometryKey = "windowposition";

}  // namespace

// The geometry key goes to the shared base class. Runtime data and Qt window exist before the
// notifications are connected, so a handler does not meet a half-built component.
NavigationMainWindowImpl::NavigationMainWindowImpl(MetaObject* meta, IComponent* parent)
    : NavWindowComponent(kNavigationGeometryKey) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectNotifications();
}

// The window lets go of its modules and of this component before it is deleted later.
NavigationMainWindowImpl::~NavigationMainWindowImpl() {
    // Notifications stop first, so none arrives while the content goes. The Qt window is reached
    // through the binder, so its content has to be released before releaseWidget(). Clearing
    // closingModule_ drops a module whose posted close never ran.
    disconnectNotifications();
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
    // Indexed by code and ending at kCloseModule, so the codes tested below must not be greater
    // than that one. Repeated codes set the same flag, which is why each action runs once.
    bool seen[UiNavMainWindow::kCloseModule + 1] = {};
    codesIn(items, seen);
    if (seen[UiNavMainWindow::kCloseModule] && closingModule_.isValid()) {
        ui->closeModule(closingModule_);
    }
    if (seen[UiNavMainWindow::kCloseModule]) closingModule_ = Feature();
    if (seen[UiNavMainWindow::kClearHiddenPopup]) ui->clearHiddenPopupId();
    if (seen[UiNavMainWindow::kApplyRequest]) ui->applyRequest();
    // A close does not hold back the repositioning: a batch of close and reposition runs both,
    // while a batch of request and reposition runs just applyRequest().
    if (seen[UiNavMainWindow::kRepositionPopup] && !seen[UiNavMainWindow::kApplyRequest] &&
        !seen[UiNavMainWindow::kClearHiddenPopup]) {
        ui->repositionPopup();
    }
    return RESULT_OK;
}

// --- INavigationMainWindow

RESULT NavigationMainWindowImpl::setCentralWidget(IComponent* widget) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr || widget == nullptr) return RESULT_NONE;
    return ui->setMainContent(widget) ? RESULT_OK : RESULT_NONE;
}

RESULT NavigationMainWindowImpl::centralWidget(IComponent*& out) {
    UiNavMainWindow* ui = binder().ui();
    out = ui != nullptr ? ui->mainContent() : nullptr;
    return RESULT_OK;
}

RESULT NavigationMainWindowImpl::setNavigationModule(const std::wstring& id) {
    return withUi([&](UiNavMainWindow& ui) { ui.showBarModule(id); });
}

// Without the Qt window the callback does not run and `out` keeps the caller's value, unlike
// centralWidget(), which sets null.
RESULT NavigationMainWindowImpl::navigationModule(std::wstring& out) {
    return withUi([&](UiNavMainWindow& ui) { out = ui.barModuleId(); });
}

// QWidget::close() delivers its close event before it returns, so the window has to be marked as
// closed first for the handler to see it.
RESULT NavigationMainWindowImpl::close() {
    return withUi([](UiNavMainWindow& ui) {
        ui.setClosed();
        ui.close();
    });
}

RESULT NavigationMainWindowImpl::showStatusMessage(const std::wstring& text) {
    return withUi([&](UiNavMainWindow& ui) {
        // The bar is switched on first because ownStatusBar() is used on the next line without a
        // null test.
        ui.setStatusBarVisible(true);
        ui.ownStatusBar()->showMessageText(text);
    });
}

// Any non-zero `embed` or `cache` counts as yes, so 2 works like 1; `kind` is passed on unchanged.
// The answer is 0 also when showModule() turns the request down.
RESULT NavigationMainWindowImpl::requestModule(IComponent* source, const std::wstring& moduleId,
                                               int embed, int cache, int kind) {
    UiNavMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    return ui->showModule(source, moduleId, embed != 0, cache != 0, kind) ? RESULT_OK : RESULT_NONE;
}

RESULT NavigationMainWindowImpl::closeModule(const Feature& module) {
    if (binder().ui() == nullptr) return RESULT_NONE;
    // The module is stored before the code is posted, since the code carries no module. There is
    // one place for it, so the last call before the turn decides. Closing later lets a module ask
    // for its own end without being released during that call.
    closingModule_ = module;
    postRunLater(this, UiNavMainWindow::kCloseModule);
    return RESULT_OK;
}

// Answers 3 with or without the window, so the sender cannot tell whether the pop-up's end was
// handled.
RESULT NavigationMainWindowImpl::onPopupHidden(IComponent* module) {
    if (UiNavMainWindow* ui = binder().ui()) ui->onPopupHidden(module);
    return RESULT_OK;
}

}  // namespace kiv::gui
