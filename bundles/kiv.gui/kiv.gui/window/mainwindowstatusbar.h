#pragma once
// MainWindowStatusBar: a main window's status bar. A message label on the left; on the right the
// status tool bar (UiStatusToolBar, built from the resource's status-bar define) and the task
// indicator. The status tool bar starts empty and is built only by rebuildStatusToolBar; a
// rebuild that finds no status-bar define drops it, a later one that finds one makes it again.
//
// The main window's task slots use taskIndicator(): "onTaskAdded" makes the status bar first
// when there is none, then calls taskAdded; "onTaskRemoved"/"onTaskStopped" call taskRemoved and
// "onTaskChanged"/"onTaskPaused"/"onTaskResumed" taskChanged, when a status bar exists.

#include <QStatusBar>
#include <string>

#include "kiv.gui/menu/uitoolbar.h"
#include "kiv.gui/window/taskcenterclient.h"
#include "kiv/component/eventslotweakhandle.h"

class QColor;
class QLabel;
class QMainWindow;

namespace kiv {
class ActionMap;
class IComponent;
}  // namespace kiv

namespace kiv::gui {

class UiTaskManager;

class UiStatusToolBar : public UiToolBar {
    Q_OBJECT

public:
    explicit UiStatusToolBar(QWidget* parent);
};

class MainWindowStatusBar : public QStatusBar {
    Q_OBJECT

public:
    // Built as the window's child and installed as its status bar; `resource` is the window's
    // resource component (not owned, may be null).
    MainWindowStatusBar(QMainWindow* window, IComponent* resource,
                        const std::string& taskCenterId = TaskCenterClient::kDefaultCenter);
    ~MainWindowStatusBar() override;

    QLabel* messageLabel() const { return messageLabel_; }
    // Null after a rebuild dropped it.
    UiStatusToolBar* statusToolBar() const { return statusToolBar_; }
    UiTaskManager* taskIndicator() const { return taskIndicator_; }
    IComponent* resource() const { return resource_.get(); }
    void setResource(IComponent* resource) { resource_.assign(resource); }

    // The text followed by two blanks.
    void showMessageText(const std::wstring& text);
    // The navigation windows' look: the background and text colours, no frames around items.
    void setColors(const QColor& background, const QColor& text);
    // Builds the status tool bar from the resource's status-bar define, filtered against the
    // actions; false when there is no define (the tool bar is dropped) or it has no entries.
    bool rebuildStatusToolBar(const ActionMap& actions);

private:
    void dropStatusToolBar();

    ComponentWeakHandle resource_;
    QLabel* messageLabel_ = nullptr;
    UiStatusToolBar* statusToolBar_ = nullptr;
    UiTaskManager* taskIndicator_ = nullptr;
};

}  // namespace kiv::gui
