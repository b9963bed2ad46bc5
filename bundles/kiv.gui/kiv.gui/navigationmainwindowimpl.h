/*
 * Declares the component as a thin layer: the window does the showing, and the shared base
 * supplies the binding to it. The state added here is a single module waiting to be closed, which
 * links closeModule() to the later onRunLater() turn. The three task slots all lead into onTask(),
 * so a change in task handling belongs there.
 */
#pragma once
// NavigationMainWindowImpl ("kiv.gui.NavigationMainWindow"): the navigation main window
// component over a UiNavMainWindow, made at construction. Module requests and closes reach the
// window in the component's run-later turn (codes of UiNavMainWindow::RunLaterCode); a component
// plugged into "WidgetEventHandler" is asked before the window closes.

#include <list>
#include <string>
#include <vector>

#include "kiv.gui/inavigationmainwindow.h"
#include "kiv.gui/mainwindowcomponent.h"
#include "kiv.gui/mainwindowstatus.h"
#include "kiv.gui/uinavmainwindow.h"
#include "kiv/component/feature.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

class NavigationMainWindowImpl
    : public MainWindowComponent<INavigationMainWindow, UiNavMainWindow> {
public:
    NavigationMainWindowImpl(MetaObject* meta, IComponent* parent);
    // Lets go of the window's content and of a module whose close is still waiting.
    ~NavigationMainWindowImpl() override;

    // kiv::IComponent
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    // kiv::gui::IWidget, where the window differs
    RESULT setIconId(const std::string& iconId) override;
    // May be called again with another parent; the existing window is then moved, not replaced.
    RESULT createWidget(IComponent* parent) override;

    // kiv::gui::INavigationMainWindow
    RESULT setCentralWidget(IComponent* widget) override;
    RESULT centralWidget(IComponent*& out) override;
    RESULT setSupportStatusBar(bool support) override;
    RESULT supportStatusBar(bool& out) override;
    RESULT setNavigationModule(const std::wstring& id) override;
    RESULT navigationModule(std::wstring& out) override;
    RESULT close() override;
    // The reserved operations have no effect and report success.
    RESULT reservedOperation1() override { return RESULT_OK; }
    RESULT reservedOperation2() override { return RESULT_OK; }
    RESULT reservedOperation3() override { return RESULT_OK; }
    RESULT saveState(const std::string& organization, const std::string& application,
                     const std::string& group, const std::string& key) override;
    RESULT restoreState(const std::string& organization, const std::string& application,
                        const std::string& group, const std::string& key) override;
    RESULT saveGeometry(const std::string& organization, const std::string& application) override;
    RESULT restoreGeometry(const std::string& organization,
                           const std::string& application) override;
    RESULT showStatusMessage(const std::wstring& text) override;
    RESULT flash() override;
    RESULT requestModule(IComponent* source, const std::wstring& moduleId, int embed, int cache,
                         int kind) override;
    // Returns before the module is closed; the work follows in onRunLater().
    RESULT closeModule(const Feature& module) override;

    // Procedures and slots by name.
    RESULT onLanguageChanged() { return RESULT_OK; }
    // The constructor connects this slot by its name as a string, so renaming it needs the same
    // change there. The notice is accepted without any action.
    RESULT onNavigationStyleChanged(const data::Record&) { return RESULT_OK; }
    RESULT onTaskAdded(const std::string& task) { return onTask(TaskEvent::Added, task); }
    RESULT onTaskRemoved(const std::string& task) { return onTask(TaskEvent::Removed, task); }
    RESULT onTaskChanged(const std::string& task) { return onTask(TaskEvent::Changed, task); }
    RESULT onPopupHidden(IComponent* module);

private:
    RESULT onTask(TaskEvent event, const std::string& task);

    // Set by closeModule() and emptied by onRunLater() or the destructor; empty while no close is
    // waiting.
    Feature closingModule_;
};

}  // namespace kiv::gui
