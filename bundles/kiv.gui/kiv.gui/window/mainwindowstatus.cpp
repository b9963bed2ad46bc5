// The main window's status bar is a MainWindowStatusBar; a bar of another kind (a caller's own)
// is left alone.

#include "kiv.gui/window/mainwindowstatus.h"

#include "kiv.gui/window/mainwindowstatusbar.h"
#include "kiv.gui/window/uimainwindow.h"
#include "kiv.gui/window/uitaskmanager.h"
#include "kiv/component/component.h"
#include "kiv/component/componentinfo.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"

namespace kiv::gui {

void connectTaskCentre(IComponent* window) {
    Component centre(createComponent(std::string("kiv.common.TaskCenter"), nullptr));
    if (centre.as("kiv.common.ITaskCenter") != nullptr) {
        for (const TaskSlot& task : kTaskSlots) {
            connectSignal(centre.component(), EventId(task.signal, kTaskKey), window, task.slot,
                          false);
        }
    }
    centre.____detach(false);  // the task centre lives on for the whole process
}

QStatusBar* createMainWindowStatusBar(UiMainWindow& window, IComponent* resource) {
    return new MainWindowStatusBar(&window, resource);
}

void showMainWindowStatusMessage(QStatusBar& bar, const std::wstring& text) {
    if (auto* own = qobject_cast<MainWindowStatusBar*>(&bar)) own->showMessageText(text);
}

void updateMainWindowStatusBar(QStatusBar& bar, const ActionMap& actions) {
    if (auto* own = qobject_cast<MainWindowStatusBar*>(&bar)) own->rebuildStatusToolBar(actions);
}

void closeMainWindowStatusPopups(QStatusBar& bar) {
    auto* own = qobject_cast<MainWindowStatusBar*>(&bar);
    if (own != nullptr && own->taskIndicator() != nullptr) own->taskIndicator()->closeTaskList();
}

// A first task makes the status bar; the others need one.
void onMainWindowTask(UiMainWindow& window, TaskEvent event, const std::string& task) {
    if (event == TaskEvent::Added && window.ownStatusBar() == nullptr) {
        window.setOwnStatusBar(createMainWindowStatusBar(window, window.resource()));
    }
    passTaskToStatusBar(window.ownStatusBar(), event, task);
}

void passTaskToStatusBar(QStatusBar* bar, TaskEvent event, const std::string& task) {
    auto* own = qobject_cast<MainWindowStatusBar*>(bar);
    UiTaskManager* indicator = own != nullptr ? own->taskIndicator() : nullptr;
    if (indicator == nullptr) return;
    switch (event) {
        case TaskEvent::Added:
            indicator->taskAdded(task);
            break;
        case TaskEvent::Removed:
        case TaskEvent::Stopped:
            indicator->taskRemoved(task);
            break;
        case TaskEvent::Changed:
        case TaskEvent::Paused:
        case TaskEvent::Resumed:
            indicator->taskChanged(task);
            break;
    }
}

}  // namespace kiv::gui
