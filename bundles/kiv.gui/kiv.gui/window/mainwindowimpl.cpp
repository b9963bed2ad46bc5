/*
 * Puts the classic main window's operations onto a UiMainWindow held by the binder, which can be
 * missing, so the methods fetch it anew and check it. Actions live in actions_, one handle per id;
 * a handle reports its action's end or a change of visibility back to the window. Visibility
 * changes do not rebuild the bars at once but queue an item that onRunLater works off. Docks,
 * status bar and perspectives are passed on to the Qt window and its menu row, while stored state
 * and geometry go through the shared base class.
 */
#include "kiv.gui/window/mainwindowimpl.h"

#include <QStatusBar>

#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/platform/windowsettings.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/window/uimenuwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"

namespace kiv::gui {

namespace {

// Only a tag in the log text written by onRunLater.
constexpr const char* kMainWindowSource = "bundles/kiv.gui/kiv.gui/MainWindowImpl";
// Used for both saving and restoring; with another value, geometries stored earlier are no longer
// found.
constexpr const char* kGeometryKey = "windowposition";

// The type is checked before the value, so an item of another type never counts as a request, even
// if it could be read as the same number.
bool isItem(const data::Variant& item, int value) {
    int number = 0;
    return item.type() == type::TYPE_INT32 && item.get(number) && number == value;
}

}  // namespace

// The handle is gone when the call returns, so nothing may follow that touches its members.
void MainWindowImpl::MW_Action::onDestroy() {
    window_->removeActionItems(id_);  // deletes this handle
}

// The new value is ignored, because showing and hiding both change what the bars contain. The
// rebuild is queued so that it does not run inside the action's own notification.
void MainWindowImpl::MW_Action::onVisibleChanged(bool) {
    const data::Variant rebuild(static_cast<int>(kRebuildItem));
    add_runlater(window_, &rebuild);
}

// The runtime data is set up with this component before anything else uses it. Virtual calls made
// from here reach the overrides of this class, not those of a class derived from it.
MainWindowImpl::MainWindowImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
    connectTaskCentre(this);
    connectNotify(EventId(kLanguageChangedNotification, ""), this, "onLanguageChanged", false);
}

// The language notification is cut first, so it cannot reach a half-destroyed window. Qt deletes
// child widgets along with their parent, so the content is let go while the Qt window still
// exists, before the binder releases it. The event handler stays plugged until that is done.
MainWindowImpl::~MainWindowImpl() {
    disconnectNotify(EventId(kLanguageChangedNotification, ""), this);
    if (UiMainWindow* ui = binder().ui()) {
        ui->setClosed();
        ui->releaseContent();
    }
    binder().releaseWidget();
    detachEventHandler();
}

// Names match exactly, and an unknown one gives null. A known name can give null too, for example
// "resource" without the Qt window.
IComponent* MainWindowImpl::getPlug(const std::string& name) {
    if (name == "designUiComponent") return designUiComponent();
    if (name == "resource") return resource();
    if (name == "customedAreaLayout") return menuBarLayout();
    return nullptr;
}

// Requests of one kind are merged: three rebuild items and one geometry item in a batch cause one
// rebuild and one geometry update. The rebuild comes first, so the geometry update already sees
// the new bars.
RESULT MainWindowImpl::onRunLater(const std::list<data::Variant>& items) {
    bool rebuild = false;
    bool geometry = false;
    for (const data::Variant& item : items) {
        rebuild = rebuild || isItem(item, kRebuildItem);
        geometry = geometry || isItem(item, kGeometryItem);
    }
    if (rebuild) {
        updateMenuBar();
        updateToolBars(std::string());
    }
    UiMainWindow* ui = binder().ui();
    if (geometry && ui != nullptr) {
        ui->updateGeometry();
        if (ui->isMaximized()) {
            logWriteRecord(
                L"SZ", toWString(formatString("[%s , %d] ", kMainWindowSource, __LINE__) + "MAX"),
                3);
        }
    }
    return RESULT_OK;
}

// Adds the window's size state to what the core records. A window that is both maximized and
// minimized is recorded as "maximized"; a normal one gets no "size" entry. An existing "state"
// child is reused, so no second one appears.
RESULT MainWindowImpl::record(data::Record& out) {
    core().record(out);
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    const char* state = ui->isMaximized() ? "maximized" : ui->isMinimized() ? "minimized" : nullptr;
    if (state != nullptr) {
        const int at = out.indexOf("state");
        data::Record& child = at >= 0 ? out.at(static_cast<unsigned>(at)) : out.push("state");
        child.setValueByName("size", std::string(state));
    }
    return RESULT_OK;
}

// Can be called again: an existing window is kept and only moved to the new parent. The flags are
// passed along because the one-argument setParent would reset them. Qt hides a widget when its
// parent is set, so an unchanged parent is left alone.
RESULT MainWindowImpl::createWidget(IComponent* parent) {
    QWidget* parentWidget = core().parentWidgetFor(parent);
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) {
        binder().attach(new UiMainWindow(parentWidget, this));
    } else if (ui->parentWidget() != parentWidget) {
        ui->setParent(parentWidget, ui->windowFlags());
    }
    return binder().ui() != nullptr ? RESULT_OK : RESULT_NONE;
}

// --- IMainWindow

RESULT MainWindowImpl::setCentralWidget(IComponent* widget) {
    UiMainWindow* ui = binder().ui();
    QWidget* central = nativeWidget(widget);
    // Checked before the old reference is dropped, so a refused widget leaves the present central
    // widget in place.
    if (ui == nullptr || central == nullptr) return RESULT_NONE;
    centralWidget_.____detach(false);
    centralWidget_.____attach(widget);
    ui->setCentralWidget(central);
    return RESULT_OK;
}

// Answers 3 even when there is no central widget; the caller has to check out for null.
RESULT MainWindowImpl::centralWidget(IComponent*& out) {
    out = centralWidget_.component();
    return RESULT_OK;
}

// The number is a Qt::ToolButtonStyle value, for example 0 for icons only or 2 for text beside the
// icon.
RESULT MainWindowImpl::setToolbarStyle(int style) {
    return withUi([&](UiMainWindow& ui) { ui.setToolButtonStyle(Qt::ToolButtonStyle(style)); });
}

RESULT MainWindowImpl::toolbarStyle(int& out) {
    return withUi([&](UiMainWindow& ui) { out = static_cast<int>(ui.toolButtonStyle()); });
}

// Makes the bar on first need and returns the same one afterwards, until
// setSupportStatusBar(false) takes it away.
QStatusBar* MainWindowImpl::ensureStatusBar(UiMainWindow& ui) {
    if (ui.ownStatusBar() == nullptr) {
        ui.setOwnStatusBar(createMainWindowStatusBar(ui, ui.resource()));
    }
    return ui.ownStatusBar();
}

RESULT MainWindowImpl::setSupportStatusBar(bool support) {
    return withUi([&](UiMainWindow& ui) {
        if (support) {
            ensureStatusBar(ui);
        } else {
            ui.setOwnStatusBar(nullptr);
        }
    });
}

// No flag is kept; the existence of the bar is the answer. It therefore also turns true after
// showStatusMessage has made one.
RESULT MainWindowImpl::supportStatusBar(bool& out) {
    return withUi([&](UiMainWindow& ui) { out = ui.ownStatusBar() != nullptr; });
}

// Brings up a status bar if there is none, even after support was switched off.
RESULT MainWindowImpl::showStatusMessage(const std::wstring& text) {
    return withUi([&](UiMainWindow& ui) {
        if (QStatusBar* bar = ensureStatusBar(ui)) showMainWindowStatusMessage(*bar, text);
    });
}

// The actions are refreshed before the bar reads them. Without a status bar that step is skipped,
// but the tool bars are still rebuilt.
RESULT MainWindowImpl::updateStatusBar() {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_OK;
    if (QStatusBar* bar = ui->ownStatusBar()) {
        actions_.update();
        updateMainWindowStatusBar(*bar, actions_);
    }
    return updateToolBars(std::string());
}

RESULT MainWindowImpl::onTask(TaskEvent event, const std::string& task) {
    if (UiMainWindow* ui = binder().ui()) onMainWindowTask(*ui, event, task);
    return RESULT_OK;
}

IComponent* MainWindowImpl::resource() {
    UiMainWindow* ui = binder().ui();
    return ui != nullptr ? ui->resource() : nullptr;
}

IComponent* MainWindowImpl::menuBarLayout() {
    UiMainWindow* ui = binder().ui();
    return ui != nullptr && ui->menuRow() != nullptr ? ui->menuRow()->rowLayout() : nullptr;
}

RESULT MainWindowImpl::addDockWidget(IComponent* dock, int area) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    return ui->addDock(dock, Qt::DockWidgetArea(area)) ? RESULT_OK : RESULT_NONE;
}

RESULT MainWindowImpl::removeDockWidget(IComponent* dock) {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    return ui->removeDock(dock) ? RESULT_OK : RESULT_NONE;
}

// The id decides, not the pointer: a second action with an id already held is refused with 0, and
// the first stays. The new handle is handed over to actions_.
RESULT MainWindowImpl::addAction(Action* action) {
    if (action == nullptr || actions_.find(action->id()) != nullptr) return RESULT_NONE;
    actions_.add(action->id(), new MW_Action(action, this));
    return RESULT_OK;
}

RESULT MainWindowImpl::removeAction(Action* action) {
    if (action == nullptr) return RESULT_NONE;
    return actions_.remove(action->id()) ? RESULT_OK : RESULT_NONE;
}

RESULT MainWindowImpl::hasAction(Action* action) {
    return action != nullptr && actions_.find(action->id()) != nullptr ? RESULT_OK : RESULT_NONE;
}

RESULT MainWindowImpl::clearActions() {
    actions_.clear();
    return RESULT_OK;
}

// Docks hidden by the toggle are brought back before the close. The answer 3 means the close was
// asked for; the window's event handler can still refuse it.
RESULT MainWindowImpl::close() {
    UiMainWindow* ui = binder().ui();
    if (ui == nullptr) return RESULT_NONE;
    if (!ui->docksShown()) ui->toggleDocks();
    ui->close();
    return RESULT_OK;
}

RESULT MainWindowImpl::saveState(const std::string& organization, const std::string& application,
                                 const std::string& group, const std::string& key) {
    return saveWindowState(organization, application, group, key);
}

RESULT MainWindowImpl::restoreState(const std::string& organization, const std::string& application,
                                    const std::string& group, const std::string& key) {
    const RESULT restored = restoreWindowState(organization, application, group, key);
    // Past this check the Qt window is known to exist, since restoreWindowState answers 0 without
    // it; the lines below rely on that.
    if (restored != RESULT_OK) return restored;
    binder().ui()->noteLayoutRestored();
    // The restored state also carries each tool bar's visibility, so this has to come after it: a
    // bar saved as hidden is shown again.
    for (auto& [name, toolBar] : binder().ui()->toolBars()) toolBar->setVisible(true);
    return RESULT_OK;
}

RESULT MainWindowImpl::saveGeometry(const std::string& organization,
                                    const std::string& application) {
    UiMainWindow* ui = binder().ui();
    // A maximized window first takes its frame rectangle as geometry and is maximized again, so
    // the save below comes after both steps.
    if (ui != nullptr && ui->isMaximized()) {
        ui->setGeometry(ui->frameGeometry());
        ui->showMaximized();
    }
    return saveWindowGeometry(organization, application, kGeometryKey);
}

RESULT MainWindowImpl::restoreGeometry(const std::string& organization,
                                       const std::string& application) {
    return restoreWindowGeometry(organization, application, kGeometryKey);
}

namespace {

// The shared guard of the perspective methods: 0 without the window or its menu row. The work
// supplies the RESULT itself, which lets currentPerspective answer 0 when the row has no current
// one.
template <class Work>
RESULT withMenuRow(UiMainWindow* ui, Work work) {
    if (ui == nullptr || ui->menuRow() == nullptr) return RESULT_NONE;
    return work(*ui->menuRow());
}

}  // namespace

RESULT MainWindowImpl::addPerspective(const std::string& id, const std::wstring& label,
                                      const std::string& iconId) {
    return withMenuRow(binder().ui(), [&](UiMenuWidget& row) {
        row.addPerspective(id, label, iconId);
        return RESULT_OK;
    });
}

RESULT MainWindowImpl::removePerspective(const std::string& id) {
    return withMenuRow(binder().ui(), [&](UiMenuWidget& row) {
        row.removePerspective(id);
        return RESULT_OK;
    });
}

RESULT MainWindowImpl::setCurrentPerspective(const std::string& id) {
    return withMenuRow(binder().ui(), [&](UiMenuWidget& row) {
        row.setCurrentPerspective(id);
        return RESULT_OK;
    });
}

RESULT MainWindowImpl::currentPerspective(std::string& out) {
    return withMenuRow(binder().ui(), [&](UiMenuWidget& row) {
        return row.currentPerspective(out) ? RESULT_OK : RESULT_NONE;
    });
}

RESULT MainWindowImpl::clearPerspectives() {
    return withMenuRow(binder().ui(), [&](UiMenuWidget& row) {
        row.clearPerspectives();
        return RESULT_OK;
    });
}

RESULT MainWindowImpl::flash() {
    if (UiMainWindow* ui = binder().ui()) platform::flashWindow(*ui);
    return RESULT_OK;
}

RESULT MainWindowImpl::toggleDocks() {
    if (UiMainWindow* ui = binder().ui()) ui->toggleDocks();
    return RESULT_OK;
}

// A missing window counts as having its docks shown.
RESULT MainWindowImpl::docksShown() {
    UiMainWindow* ui = binder().ui();
    return ui == nullptr || ui->docksShown() ? RESULT_OK : RESULT_NONE;
}

}  // namespace kiv::gui
