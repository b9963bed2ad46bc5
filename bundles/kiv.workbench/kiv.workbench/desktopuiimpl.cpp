#include "kiv.workbench/desktopuiimpl.h"

#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv.gui/signals.h"
#include "kiv.workbench/desktopgeometry.h"
#include "kiv.workbench/features.h"
#include "kiv.workbench/iapplication.h"
#include "kiv.workbench/ids.h"
#include "kiv.workbench/iperspective.h"
#include "kiv.workbench/perspectiveimpl.h"
#include "kiv.workbench/procedurecalls.h"
#include "kiv.workbench/workbenchimpl.h"
#include "kiv.workbench/workbenchobject.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/record.h"
#include "kiv/data/variant.h"
#include "kiv/kit/accessors.h"
#include "kiv/runtime/config.h"
#include "kiv/runtime/quitrequest.h"
#include "kiv/tasks/runlater.h"

namespace kiv::workbench {

namespace {

constexpr const char* kGuiApplicationClass = "kiv.gui.Application";
constexpr const char* kFocusGroupClass = "kiv.gui.FocusGroup";
constexpr const char* kMainWindowClass = "kiv.gui.MainWindow";
constexpr const char* kTabWidgetClass = "kiv.gui.TabWidget";
constexpr const char* kWidgetEventHandlerSlot = "WidgetEventHandler";

std::string guidOf(IComponent* perspective) {
    std::string id;
    if (IPerspective* typed = IPerspective::cast(perspective)) typed->getGuid(id);
    return id;
}

EventId eventOf(const gui::SignalDef& signal) {
    return EventId(signal.id, signal.key);
}

// The actions a perspective contributes.
std::vector<Action*> actionsOf(IComponent* perspective) {
    std::vector<Action*> out;
    auto* impl = dynamic_cast<PerspectiveImpl*>(perspective);
    if (impl == nullptr) return out;
    ActionMap& actions = const_cast<ActionMap&>(impl->object().actions);
    for (actions.begin(); actions.current() != nullptr; actions.next()) {
        out.push_back(actions.current());
    }
    return out;
}

}  // namespace

DesktopUiImpl::DesktopUiImpl(MetaObject* meta, IComponent* parent)
    : currentEditor_(feature::kEditor, nullptr) {
    runtimeData().create(meta, this, parent, true);
    application_.____attach(createComponent(std::string(kGuiApplicationClass), nullptr));
    auto* workbench =
        dynamic_cast<WorkbenchImpl*>(createComponent(std::string(kWorkbenchClass), nullptr));
    if (workbench == nullptr) return;
    registry_ = &workbench->registry();
    focusGroup_.____attach(createComponent(std::string(kFocusGroupClass), nullptr));
    mainWindow_.____attach(createComponent(std::string(kMainWindowClass), nullptr));
    tabs_.____attach(createComponent(std::string(kTabWidgetClass), mainWindow_.component()));
    if (gui::ITabWidget* tabs = tabs_.get()) {
        tabs->plugFocusGroup(focusGroup_.component());
        if (gui::IMainWindow* window = mainWindow_.get()) window->setCentralWidget(tabs);
        tabs->setCloseable(true);
        tabs->setMovable(true);
        connectSignal(tabs, eventOf(gui::kCurrentChangedSignal), this, "onEditorChanged", false);
        connectSignal(tabs, eventOf(gui::kCloseRequestedSignal), this, "onRequestCloseEditor",
                      false);
    }
    if (gui::IMainWindow* window = mainWindow_.get()) {
        window->setWidgetEventHandler(this);
        connectSignal(window, eventOf(gui::kPerspectiveChangedSignal), this,
                      "onCurrentPerspectiveChanged", false);
    }
    connectNotify(EventId(kShutdownNotify, ""), this, "onShutdown", false);
}

DesktopUiImpl::~DesktopUiImpl() {
    disconnectNotify(EventId(kShutdownNotify, ""), this);
    runtimeData().release();
    if (gui::IMainWindow* window = mainWindow_.get()) window->removeWidgetEventHandler();
    currentEditor_.____attach(nullptr);
    viewDocks_.clear();
    tabs_.____detach(false);
    // The main window takes its tab widget and docks along.
    mainWindow_.release();
    focusGroup_.release();
    application_.____detach(false);
}

// --- properties and simple operations ----------------------------------------------------------

RESULT DesktopUiImpl::setTitle(const std::wstring& title) {
    gui::IMainWindow* window = mainWindow_.get();
    return window != nullptr ? window->setLabel(title) : RESULT_NONE;
}

RESULT DesktopUiImpl::getTitle(std::wstring& out) {
    gui::IMainWindow* window = mainWindow_.get();
    return window != nullptr ? window->label(out) : RESULT_NONE;
}

RESULT DesktopUiImpl::setToolbarStyle(int style) {
    toolbarStyle_ = style;
    return RESULT_OK;
}

RESULT DesktopUiImpl::getToolbarStyle(int& out) {
    out = toolbarStyle_;
    return RESULT_OK;
}

RESULT DesktopUiImpl::setGeometry(int left, int top, int width, int height) {
    gui::IMainWindow* window = mainWindow_.get();
    return window != nullptr ? window->setGeometry(left, top, width, height) : RESULT_NONE;
}

RESULT DesktopUiImpl::getGeometry(int& left, int& top, int& width, int& height) {
    gui::IMainWindow* window = mainWindow_.get();
    return window != nullptr ? window->geometry(left, top, width, height) : RESULT_NONE;
}

RESULT DesktopUiImpl::getCurrentPerspective(std::string& out) {
    IComponent* current = perspectives_.current();
    if (current == nullptr) return RESULT_NONE;
    out = guidOf(current);
    return RESULT_OK;
}

RESULT DesktopUiImpl::setEditorTabVisible(bool visible) {
    gui::ITabWidget* tabs = tabs_.get();
    if (tabs == nullptr) return RESULT_NONE;
    editorTabVisible_ = visible;
    return tabs->setTabBarVisible(visible);
}

RESULT DesktopUiImpl::getEditorTabVisible(bool& out) {
    out = editorTabVisible_;
    return RESULT_OK;
}

IComponent* DesktopUiImpl::resource() {
    gui::IMainWindow* window = mainWindow_.get();
    IComponent* resource = window != nullptr ? window->resource() : nullptr;
    return gui::IResource::cast(resource) != nullptr ? resource : nullptr;
}

RESULT DesktopUiImpl::prepare(IComponent* starter) {
    RunLaterManager::instance().add(starter, data::Variant(int32_t{0}));
    gui::IApplication* application = application_.get();
    if (application != nullptr) application->exec();
    // A quit by signal ends the loop without the main window's close: keep what the close keeps,
    // once the window was shown; before, the stored geometry is still the one to keep.
    if (shown_ && isQuitRequested()) {
        saveGeometry();
        saveLayoutAndPerspective();
    }
    return RESULT_OK;
}

RESULT DesktopUiImpl::addAction(Action* action) {
    gui::IMainWindow* window = mainWindow_.get();
    if (window == nullptr || action == nullptr) return RESULT_NONE;
    if (window->hasAction(action) == RESULT_OK) return RESULT_NONE;
    return window->addAction(action);
}

RESULT DesktopUiImpl::refresh() {
    saveLayout();
    queueRebuild(RebuildRequest::kEverything);
    return RESULT_NONE;
}

#define KIV_DESKTOP_FORWARD(operation)                                \
    RESULT DesktopUiImpl::operation() {                               \
        gui::IMainWindow* window = mainWindow_.get();                 \
        return window != nullptr ? window->operation() : RESULT_NONE; \
    }
KIV_DESKTOP_FORWARD(show)
KIV_DESKTOP_FORWARD(showFullScreen)
KIV_DESKTOP_FORWARD(showMaximized)
KIV_DESKTOP_FORWARD(showMinimized)
KIV_DESKTOP_FORWARD(showNormal)
KIV_DESKTOP_FORWARD(hide)
#undef KIV_DESKTOP_FORWARD

IComponent* DesktopUiImpl::getPlug(const std::string& name) {
    if (name == "resource") return resource();
    if (name == "mainWindow") return mainWindow();
    return nullptr;
}

RESULT DesktopUiImpl::setProperty(const std::string& name, const data::Record& value,
                                  const Order& order) {
    return kit::setPropertyByName(*this, name, value, order);
}

RESULT DesktopUiImpl::getProperty(const std::string& name, data::Record& out, Order& order) {
    return kit::getPropertyByName(*this, name, out, order);
}

// --- perspectives -------------------------------------------------------------------------------

void DesktopUiImpl::connectPerspective(IComponent* perspective) {
    connectSignal(perspective, EventId(kActionChangedSignal, kPerspectiveSignalKey), this,
                  "onActionChanged", false);
    connectSignal(perspective, EventId(kAddViewSignal, kPerspectiveViewSignalKey), this,
                  "onAddView", false);
    connectSignal(perspective, EventId(kRemoveViewSignal, kPerspectiveViewSignalKey), this,
                  "onRemoveView", false);
    connectSignal(perspective, EventId(kMenuChangedSignal, kPerspectiveSignalKey), this,
                  "onMenuChanged", false);
    connectSignal(perspective, EventId(kToolbarChangedSignal, kPerspectiveSignalKey), this,
                  "onToolBarChanged", false);
}

RESULT DesktopUiImpl::addPerspective(IComponent* perspective) {
    if (perspectives_.addPerspective(perspective) != RESULT_OK) return RESULT_NONE;
    IPerspective* typed = IPerspective::cast(perspective);
    if (gui::IMainWindow* window = mainWindow_.get()) {
        std::wstring title;
        std::string icon;
        typed->getTitle(title);
        typed->getIconId(icon);
        window->addPerspective(guidOf(perspective), title, icon);
    }
    connectPerspective(perspective);
    return RESULT_OK;
}

RESULT DesktopUiImpl::setApplicationPerspective(IComponent* perspective) {
    if (perspectives_.setApplicationPerspective(perspective) != RESULT_OK) return RESULT_NONE;
    connectPerspective(perspective);
    return RESULT_OK;
}

RESULT DesktopUiImpl::setCurrentPerspective(const std::string& id) {
    saveLayout();
    IComponent* before = perspectives_.current();
    IComponent* after = perspectives_.switchTo(id);
    if (after == nullptr) return RESULT_NONE;
    if (after != before) queueRebuild(RebuildRequest::kEverything);
    if (gui::IMainWindow* window = mainWindow_.get()) window->setCurrentPerspective(id);
    return RESULT_OK;
}

RESULT DesktopUiImpl::onCurrentPerspectiveChanged(const std::string& id) {
    return setCurrentPerspective(id);
}

RESULT DesktopUiImpl::onActionChanged(IComponent* perspective) {
    if (perspective != nullptr && perspective == perspectives_.current()) {
        queueRebuild(RebuildRequest::kEverything);
    }
    return RESULT_OK;
}

RESULT DesktopUiImpl::onMenuChanged(IComponent* perspective) {
    if (perspective != nullptr && perspective == perspectives_.current()) {
        queueRebuild(RebuildRequest::kMenus);
    }
    return RESULT_OK;
}

RESULT DesktopUiImpl::onToolBarChanged(IComponent* perspective) {
    if (perspective != nullptr && perspective == perspectives_.current()) {
        queueRebuild(RebuildRequest::kToolBars);
    }
    return RESULT_OK;
}

void DesktopUiImpl::queueRebuild(int value) {
    RunLaterManager::instance().add(this, data::Variant(int32_t{value}));
}

RESULT DesktopUiImpl::onRunLater(const std::list<data::Variant>& items) {
    const RebuildRequest request = RebuildRequest::fromRunLater(items);
    if (request.any()) rebuild(request.menus, request.toolBars, request.actions, false);
    return RESULT_OK;
}

// --- start, layout and close --------------------------------------------------------------------

void DesktopUiImpl::saveLayout() {
    gui::IMainWindow* window = mainWindow_.get();
    IComponent* current = perspectives_.current();
    if (window == nullptr || current == nullptr) return;
    window->saveState(kOrganization, applicationName(), kLayoutGroup, guidOf(current));
}

RESULT DesktopUiImpl::run() {
    gui::IMainWindow* window = mainWindow_.get();
    if (window == nullptr) return RESULT_NONE;
    // A first start has no stored geometry: the desktop opens at its default, not at its least
    // size (a maximize request alone goes unanswered without a window manager).
    if (window->restoreGeometry(kOrganization, applicationName()) != RESULT_OK) {
        const WindowGeometry initial = defaultDesktopGeometry(availableScreenGeometry());
        if (initial.width > 0) {
            window->setGeometry(initial.left, initial.top, initial.width, initial.height);
        }
    }
    if (window->show() != RESULT_OK) return RESULT_NONE;
    shown_ = true;
    IComponent* first = perspectives_.firstPerspective();
    if (first == nullptr) return RESULT_OK;
    const std::string firstId = guidOf(first);
    perspectives_.switchTo(firstId);
    std::string storedId;
    if (readStoredPerspective(storedId)) {
        window->setCurrentPerspective(storedId);
        if (firstId != storedId) perspectives_.switchTo(storedId);
    } else {
        window->setCurrentPerspective(firstId);
        perspectives_.switchTo(std::string());
    }
    rebuild(true, true, true, true);
    return RESULT_OK;
}

bool DesktopUiImpl::readStoredPerspective(std::string& id) {
    data::Record stored(kPerspectiveRecord);
    return readConfig(kPerspectiveRecord, stored) && stored.getValueByName(kPerspectiveIdValue, id);
}

void DesktopUiImpl::saveGeometry() {
    gui::IMainWindow* window = mainWindow_.get();
    if (window != nullptr) window->saveGeometry(kOrganization, applicationName());
}

void DesktopUiImpl::saveLayoutAndPerspective() {
    IComponent* current = perspectives_.current();
    if (current == nullptr) return;
    saveLayout();
    // The configuration keeps its own keyword on a record; the id goes in as a value.
    data::Record record(kPerspectiveRecord);
    record.setValueByName(kPerspectiveIdValue, guidOf(current));
    writeConfig(kPerspectiveRecord, record);
}

RESULT DesktopUiImpl::requestClose() {
    saveGeometry();
    if (registry_ != nullptr && registry_->saveChangedEditors(true) != RESULT_OK) {
        return RESULT_NONE;
    }
    saveLayoutAndPerspective();
    return RESULT_OK;
}

// --- rebuild ------------------------------------------------------------------------------------

bool DesktopUiImpl::mergeFrom(IComponent* perspective, bool menus, bool toolBars, bool& menuFlag,
                              bool& toolBarFlag) {
    IPerspective* typed = IPerspective::cast(perspective);
    gui::IResource* from = gui::IResource::cast(typed != nullptr ? typed->resource() : nullptr);
    IComponent* into = resource();
    if (from == nullptr || into == nullptr) return false;
    bool merged = false;
    if (menus && from->mergeMenuDefinesInto(into) == RESULT_OK) {
        menuFlag = true;
        merged = true;
    }
    if (toolBars && from->mergeToolBarDefinesInto(into) == RESULT_OK) {
        toolBarFlag = true;
        merged = true;
    }
    if (merged) {
        for (Action* action : actionsOf(perspective)) addAction(action);
    }
    return merged;
}

bool DesktopUiImpl::rebuild(bool menus, bool toolBars, bool actions, bool restore) {
    gui::IMainWindow* window = mainWindow_.get();
    if (window == nullptr) return false;
    if (menus || toolBars) window->clearActions();
    if (menus) window->clearMenus();
    if (toolBars) window->clearToolBars();
    bool menuFlag = false;
    bool toolBarFlag = false;
    IComponent* current = perspectives_.current();
    IPerspective* currentTyped = IPerspective::cast(current);
    IApplication* currentApplication =
        IApplication::cast(currentTyped != nullptr ? currentTyped->application() : nullptr);
    for (const PerspectiveList::Wide& wide : perspectives_.applicationWide()) {
        IComponent* perspective = wide.perspective.get();
        if (perspective == nullptr) continue;
        const std::string id = applicationIdOf(wide.application.get());
        const bool shareMenus = menus && (currentApplication == nullptr ||
                                          currentApplication->canShareMenu(id) == RESULT_OK);
        const bool shareToolBars =
            toolBars &&
            (currentApplication == nullptr || currentApplication->canShareToolBar(id) == RESULT_OK);
        mergeFrom(perspective, shareMenus, shareToolBars, menuFlag, toolBarFlag);
        if (actions && registry_ != nullptr) registry_->applyPerspective(perspective);
    }
    if (current != nullptr && (menus || toolBars || actions)) {
        mergeFrom(current, menus, toolBars, menuFlag, toolBarFlag);
        if (actions && registry_ != nullptr) registry_->applyPerspective(current);
    }
    IComponent* editor = currentEditor_.component();
    gui::IUiDefine* define =
        gui::IUiDefine::cast(editor != nullptr ? editor->getPlug("uiDefine") : nullptr);
    gui::IResource* editorResource =
        gui::IResource::cast(define != nullptr ? define->resource() : nullptr);
    if (editorResource != nullptr && resource() != nullptr) {
        const bool menuMerged = editorResource->mergeMenuDefinesInto(resource()) == RESULT_OK;
        const bool toolBarMerged = editorResource->mergeToolBarDefinesInto(resource()) == RESULT_OK;
        if (menuMerged || toolBarMerged) {
            std::vector<Action*> editorActions;
            define->getActions(editorActions);
            for (Action* action : editorActions) addAction(action);
        }
        if (toolBarMerged) menuFlag = toolBarFlag = true;
    }
    if (menuFlag) window->updateMenuBar();
    if (toolBarFlag) window->updateToolBars(std::string());
    if (current != nullptr) {
        if (restore) {
            window->restoreState(kOrganization, applicationName(), kLayoutGroup, guidOf(current));
        } else {
            saveLayout();
        }
    }
    return menuFlag || toolBarFlag;
}

}  // namespace kiv::workbench
