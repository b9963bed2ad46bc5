#pragma once
// The task list the indicator opens: UiTaskDialog, a frameless top-level bubble above the
// indicator with one UiTaskItem row per task of the task centre. It asks its manager to close
// it (closeRequested) when it loses the focus to another window or to a widget outside it, and
// when its window is closed.

#include <QScrollArea>
#include <QWidget>
#include <map>
#include <string>

#include "kiv.gui/window/taskcenterclient.h"

class QVBoxLayout;

namespace kiv::gui {

class UiTaskDialog;

// One task: its label, its progress and the play, pause and stop glyphs.
class UiTaskItem : public QWidget {
    Q_OBJECT

public:
    UiTaskItem(QWidget* parent, const UiTaskDialog& container, const std::string& name);

    const std::string& name() const { return name_; }
    QSize sizeHint() const override { return QSize(300, 50); }
    QSize minimumSizeHint() const override { return QSize(300, 50); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const UiTaskDialog& container_;
    std::string name_;
    bool canStop_ = false;
    bool canPause_ = false;
};

// The rows' scroll area; its focus loss goes to the list.
class TaskScrollArea : public QScrollArea {
    Q_OBJECT

public:
    TaskScrollArea(UiTaskDialog* list, QWidget* parent);

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    UiTaskDialog* list_;
};

class UiTaskDialog : public QWidget {
    Q_OBJECT

public:
    static constexpr int kShadow = 10;
    static constexpr int kWidth = 370;

    // Placed above `indicator`, the manager's widget.
    UiTaskDialog(QWidget* indicator, const TaskCenterClient& center);

    const TaskCenterClient& center() const { return center_; }
    // The manager closes the list: it asks for nothing more.
    void forgetManager() { indicator_ = nullptr; }
    // The row of the task, or null.
    UiTaskItem* row(const std::string& name) const;
    int rowCount() const { return static_cast<int>(rows_.size()); }

    // A new row at the end, or a repaint of the task's row.
    void addTask(const std::string& name);
    void removeTask(const std::string& name);
    // Bottom right corner on the indicator's top right corner, as high as the tasks need and
    // the room above the indicator allows.
    void placePopup();
    // The scroll area lost the focus.
    void onScrollAreaFocusOut();

Q_SIGNALS:
    void closeRequested();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void appendRow(const std::string& name);
    // True when neither the list nor a widget inside it holds the focus.
    bool focusLeft() const;
    void closeThroughManager();

    TaskCenterClient center_;
    QWidget* indicator_;
    std::map<std::string, UiTaskItem*> rows_;
    QWidget* inner_ = nullptr;
    QVBoxLayout* innerLayout_ = nullptr;
    TaskScrollArea* scrollArea_ = nullptr;
};

}  // namespace kiv::gui
