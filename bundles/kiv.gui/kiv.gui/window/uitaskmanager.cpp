/*
 * Shows the task centre's state as a bar and toggles the task list from it. Task notifications
 * first make the bar read the count again and are then passed to the list if one is open. Clicks
 * travel from the bar's signal to the manager, which either opens a list or closes the present
 * one. Closing goes through a single method, which also stamps the time that the next opening is
 * measured against.
 */
#include "kiv.gui/window/uitaskmanager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

#include "kiv.gui/window/uitasklist.h"

namespace kiv::gui {

namespace {

constexpr int kWideBar = 120;
constexpr int kNarrowBar = 60;

}  // namespace

// --- UiTaskProgressBar

UiTaskProgressBar::UiTaskProgressBar(const TaskCenterClient& center, QWidget* parent)
    : QWidget(parent), center_(center), cachedCount_(center.count()) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
}

void UiTaskProgressBar::refreshCount() {
    const int count = center_.count();
    // Going from 3 to 4 tasks only repaints; going from 0 to 1 changes the size hint, so the
    // layout has to be told as well.
    const bool widthChanges = (count == 0) != (cachedCount_ == 0);
    cachedCount_ = count;
    if (widthChanges) {
        updateGeometry();
    }
    update();
}

void UiTaskProgressBar::setOpen(bool open) {
    open_ = open;
    update();
}

QSize UiTaskProgressBar::sizeHint() const {
    return QSize(cachedCount_ != 0 ? kWideBar : kNarrowBar, height());
}

QSize UiTaskProgressBar::minimumSizeHint() const {
    return sizeHint();
}

void UiTaskProgressBar::mouseReleaseEvent(QMouseEvent*) {
    Q_EMIT click();
}

int UiTaskProgressBar::shownPercent() const {
    // The centre's figure may fall outside 0-100 (a range not starting at 0).
    return std::clamp(center_.totalPercent(), 0, 100);
}

QString UiTaskProgressBar::caption() const {
    const int count = shownCount();
    if (count <= 0) return QStringLiteral("无任务");
    return QStringLiteral("%1% 任务数量 %2").arg(shownPercent()).arg(count);
}

void UiTaskProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area(0, 0, width() - 4, height() - 1);
    if (open_) painter.fillRect(area, palette().color(QPalette::Window));
    if (shownCount() > 0) {
        // Multiplying before dividing keeps the integer arithmetic useful: a 120 wide bar has an
        // area of 116, and 50 percent fills 58. Dividing first would give 0 for everything below
        // 100.
        painter.fillRect(
            QRect(area.left(), area.top(), area.width() * shownPercent() / 100, area.height()),
            palette().color(QPalette::Highlight));
        painter.setPen(palette().color(QPalette::BrightText));
    } else {
        painter.setPen(palette().color(QPalette::Text));
    }
    painter.drawText(area, Qt::AlignCenter, caption());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawRect(area);
}

// --- UiTaskManager

UiTaskManager::UiTaskManager(QWidget* parent, const std::string& centerId)
    : QWidget(parent), center_(centerId) {
    QElapsedTimer started;
    started.start();
    // The lambda holds its own copy of the started timer, so the clock outlives this constructor.
    clock_ = [started]() { return started.elapsed(); };
    lastClose_ = clock_();
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    bar_ = new UiTaskProgressBar(center_, this);
    layout_->addWidget(bar_);
    connect(bar_, &UiTaskProgressBar::click, this, &UiTaskManager::onClick);
}

UiTaskManager::~UiTaskManager() {
    closeTaskList();
}

void UiTaskManager::setClock(Clock clock) {
    clock_ = std::move(clock);
    // Readings of two clocks cannot be compared, so the delay starts afresh on the new one.
    lastClose_ = clock_();
}

void UiTaskManager::onClick() {
    if (taskList_ != nullptr || bar_->cachedCount() == 0) {
        closeTaskList();
        return;
    }
    // Exactly 500 is still ignored and 501 opens. Closing, handled above, is never delayed.
    if (clock_() - lastClose_ <= kReopenDelay) return;
    taskList_ = new UiTaskDialog(this, center_);
    connect(taskList_, &UiTaskDialog::closeRequested, this, &UiTaskManager::closeTaskList);
    taskList_->show();
    bar_->setOpen(true);
}

void UiTaskManager::closeTaskList() {
    if (taskList_ == nullptr) return;
    UiTaskDialog* list = taskList_;
    // Cleared before the list is hidden, so a nested call made while hiding returns at the null
    // check.
    taskList_ = nullptr;
    list->forgetManager();
    list->hide();
    // The call may come from the list's own closeRequested signal, so deletion waits for the event
    // loop.
    list->deleteLater();
    bar_->setOpen(false);
    lastClose_ = clock_();
}

void UiTaskManager::taskAdded(const std::string& name) {
    bar_->refreshCount();
    if (taskList_ != nullptr) taskList_->addTask(name);
}

void UiTaskManager::taskRemoved(const std::string& name) {
    bar_->refreshCount();
    if (taskList_ != nullptr) taskList_->removeTask(name);
}

void UiTaskManager::taskChanged(const std::string& name) {
    // A change takes the path of an addition, so addTask also receives names the list already
    // shows.
    taskAdded(name);
}

}  // namespace kiv::gui
