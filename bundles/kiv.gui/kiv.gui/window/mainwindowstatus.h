#pragma once
// The main window's status bar as the window sees it: made on demand under the window, shown a
// message, rebuilt, told of the task centre's signals and of the window moving.

#include <string>

class QStatusBar;

namespace kiv {
class ActionMap;
class IComponent;
}  // namespace kiv

namespace kiv::gui {

class UiMainWindow;

enum class TaskEvent { Added, Removed, Changed, Stopped, Paused, Resumed };

// The task centre's signals (key "#B", the task's name) and the main windows' slots for them.
struct TaskSlot {
    const char* signal;
    const char* slot;
};
inline constexpr const char* kTaskKey = "#B";
inline constexpr TaskSlot kTaskSlots[] = {
    {"kiv.common.feature.signal.task.added", "onTaskAdded"},
    {"kiv.common.feature.signal.task.removed", "onTaskRemoved"},
    {"kiv.common.feature.signal.task.changed", "onTaskChanged"},
    {"kiv.common.feature.signal.task.stopped", "onTaskStopped"},
    {"kiv.common.feature.signal.task.paused", "onTaskPaused"},
    {"kiv.common.feature.signal.task.resumed", "onTaskResumed"},
};

// Connects the task centre's signals to the window's slots; nothing without a task centre.
void connectTaskCentre(IComponent* window);

// A new status bar for the window (its Qt parent); the window installs it.
QStatusBar* createMainWindowStatusBar(UiMainWindow& window, IComponent* resource);
// The text followed by two blanks.
void showMainWindowStatusMessage(QStatusBar& bar, const std::wstring& text);
// Rebuilds the status tool bar from the resource's status-bar define.
void updateMainWindowStatusBar(QStatusBar& bar, const ActionMap& actions);
// Closes what the bar keeps open (the task list) before the window moves or goes.
void closeMainWindowStatusPopups(QStatusBar& bar);
void onMainWindowTask(UiMainWindow& window, TaskEvent event, const std::string& task);
// Hands a task notice to the bar's task indicator; nothing for a bar of another kind.
void passTaskToStatusBar(QStatusBar* bar, TaskEvent event, const std::string& task);

}  // namespace kiv::gui
