#pragma once
// The task indicator at the right end of a main window's status bar: UiTaskProgressBar paints
// the overall progress and the number of tasks of the task centre; UiTaskManager holds it and
// opens the task list (UiTaskDialog) above it on a click. A click within 500 ms of the list's
// last closing is ignored: the click that closed it by taking the focus away must not reopen it.

#include <QElapsedTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "kiv.gui/window/taskcenterclient.h"

class QHBoxLayout;

namespace kiv::gui {

class UiTaskDialog;

class UiTaskProgressBar : public QWidget {
    Q_OBJECT

public:
    UiTaskProgressBar(const TaskCenterClient& center, QWidget* parent);

    // Re-reads the task count: a change between none and some changes the width.
    void refreshCount();
    int cachedCount() const { return cachedCount_; }
    bool isOpen() const { return open_; }
    void setOpen(bool open);

    // The text painted on the bar: the overall percentage (0-100) and the number of tasks, or
    // that there is none.
    QString caption() const;
    // 120 wide with tasks, 60 without; the current height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void click();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The count just read while the list is open, else the cached one.
    int shownCount() const { return open_ ? center_.count() : cachedCount_; }
    int shownPercent() const;

    const TaskCenterClient& center_;
    bool open_ = false;
    int cachedCount_ = 0;
};

class UiTaskManager : public QWidget {
    Q_OBJECT

public:
    static constexpr qint64 kReopenDelay = 500;
    // Milliseconds of a monotonic clock.
    using Clock = std::function<qint64()>;

    explicit UiTaskManager(QWidget* parent,
                           const std::string& centerId = TaskCenterClient::kDefaultCenter);
    ~UiTaskManager() override;

    UiTaskProgressBar* bar() const { return bar_; }
    // The open task list, or null.
    UiTaskDialog* taskList() const { return taskList_; }
    const TaskCenterClient& center() const { return center_; }
    // Replaces the clock the click debounce reads (tests).
    void setClock(Clock clock);

    void closeTaskList();

    // What the main window's task signal slots do once it has a status bar: the count is read
    // again and an open list gains, loses or repaints the task's row.
    void taskAdded(const std::string& name);
    void taskRemoved(const std::string& name);
    void taskChanged(const std::string& name);

public Q_SLOTS:
    void onClick();

private:
    TaskCenterClient center_;
    Clock clock_;
    qint64 lastClose_ = 0;
    QHBoxLayout* layout_ = nullptr;
    UiTaskProgressBar* bar_ = nullptr;
    UiTaskDialog* taskList_ = nullptr;
};

}  // namespace kiv::gui
