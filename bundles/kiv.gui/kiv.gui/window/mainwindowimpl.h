#pragma once
// MainWindowImpl ("kiv.gui.MainWindow"): the classic main window component over a UiMainWindow,
// made at construction. Actions added to it are held as MW_Action handles; their menus and tool
// bars are rebuilt from the window's resource (mainwindowmenus.cpp), once per run-later batch
// however many of them change visibility. A component plugged into "WidgetEventHandler" is
// asked ("requestClose", 3 lets the window close) before the window closes.

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/window/imainwindow.h"
#include "kiv.gui/window/mainwindowcomponent.h"
#include "kiv.gui/window/mainwindowstatus.h"
#include "kiv.gui/window/uimainwindow.h"
#include "kiv/component/action.h"
#include "kiv/component/actionmap.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class MainWindowImpl : public MainWindowComponent<IMainWindow, UiMainWindow> {
public:
    // Run-later items: rebuild the menus and tool bars; update the geometry.
    static constexpr int kRebuildItem = 1;
    static constexpr int kGeometryItem = 2;

    // The window's handle on an added action.
    class MW_Action : public Action {
    public:
        MW_Action(const Action* shared, MainWindowImpl* window)
            : Action(shared), id_(shared->id()), window_(window) {}
        void onDestroy() override;
        void onVisibleChanged(bool visible) override;

    private:
        std::string id_;  // the shared object is gone by the time onDestroy runs
        MainWindowImpl* window_;
    };

    MainWindowImpl(MetaObject* meta, IComponent* parent);
    ~MainWindowImpl() override;

    // kiv::IComponent
    IComponent* getPlug(const std::string& name) override;
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // kiv::gui::IWidget, where the main window differs
    RESULT record(data::Record& out) override;
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::IMainWindow
    RESULT setCentralWidget(IComponent* widget) override;
    RESULT centralWidget(IComponent*& out) override;
    RESULT setToolbarStyle(int style) override;
    RESULT toolbarStyle(int& out) override;
    RESULT setSupportStatusBar(bool support) override;
    RESULT supportStatusBar(bool& out) override;
    RESULT setStatusToolbarId(const std::string&) override { return RESULT_OK; }
    RESULT statusToolbarId(std::string&) override { return RESULT_OK; }
    IComponent* resource() override;
    IComponent* menuBarLayout() override;
    RESULT addDockWidget(IComponent* dock, int area) override;
    RESULT removeDockWidget(IComponent* dock) override;
    RESULT addAction(Action* action) override;
    RESULT removeAction(Action* action) override;
    RESULT hasAction(Action* action) override;
    RESULT close() override;
    RESULT registerMenuDefine(IComponent* define) override;
    RESULT addMenuDefine(IComponent* define) override;
    RESULT reservedMenuOperation() override { return RESULT_NONE; }
    RESULT clearMenus() override;
    RESULT updateMenuBar() override;
    RESULT registerToolBarDefine(IComponent* define) override;
    RESULT removeToolBar(const std::string& name) override;
    RESULT clearToolBars() override;
    RESULT clearActions() override;
    RESULT updateToolBars(const std::string& name) override;
    RESULT reservedToolBarOperation() override { return RESULT_OK; }
    RESULT updateStatusBar() override;
    RESULT saveState(const std::string& organization, const std::string& application,
                     const std::string& group, const std::string& key) override;
    RESULT restoreState(const std::string& organization, const std::string& application,
                        const std::string& group, const std::string& key) override;
    RESULT saveGeometry(const std::string& organization, const std::string& application) override;
    RESULT restoreGeometry(const std::string& organization,
                           const std::string& application) override;
    RESULT addPerspective(const std::string& id, const std::wstring& label,
                          const std::string& iconId) override;
    RESULT removePerspective(const std::string& id) override;
    RESULT setCurrentPerspective(const std::string& id) override;
    RESULT currentPerspective(std::string& out) override;
    RESULT clearPerspectives() override;
    RESULT showStatusMessage(const std::wstring& text) override;
    RESULT flash() override;
    RESULT toggleDocks() override;
    RESULT docksShown() override;

    // Procedures and slots by name.
    RESULT flashWindow() { return flash(); }
    RESULT onLanguageChanged() { return RESULT_OK; }
    RESULT onTaskAdded(const std::string& task) { return onTask(TaskEvent::Added, task); }
    RESULT onTaskRemoved(const std::string& task) { return onTask(TaskEvent::Removed, task); }
    RESULT onTaskChanged(const std::string& task) { return onTask(TaskEvent::Changed, task); }
    RESULT onTaskStopped(const std::string& task) { return onTask(TaskEvent::Stopped, task); }
    RESULT onTaskPaused(const std::string& task) { return onTask(TaskEvent::Paused, task); }
    RESULT onTaskResumed(const std::string& task) { return onTask(TaskEvent::Resumed, task); }

    const ActionMap& actions() const { return actions_; }

private:
    RESULT onTask(TaskEvent event, const std::string& task);
    // A destroyed action's entries leave the menus and tool bars of an open window.
    void removeActionItems(const std::string& id);
    QStatusBar* ensureStatusBar(UiMainWindow& ui);

    Widget centralWidget_;
    ActionMap actions_{true};
};

}  // namespace kiv::gui
