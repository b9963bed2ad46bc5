#include "kiv.gui/app/myapp.h"

#include <QContextMenuEvent>
#include <QLocale>

#include "kiv.gui/app/timertask.h"
#include "kiv.gui/platform/qtarguments.h"
#include "kiv/tasks/runlater.h"

namespace kiv::gui {

MyApp::MyApp(ApplicationImpl* owner)
    : QApplication(platform::qtArgumentCount(), platform::qtArguments()), owner_(owner) {
    // Qt's own names (months, days) are Chinese like the system's texts, whatever the
    // environment's language; numbers in text forms are written in the C locale elsewhere.
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    installEventFilter(this);
}

MyApp::~MyApp() {
    std::map<const void*, TimerTask*> tasks;
    tasks.swap(persistentTimers_);
    for (auto& entry : tasks) {
        entry.second->stop();
        delete entry.second;
    }
}

bool MyApp::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == kRunLaterEvent && watched == this) {
        // Wake-ups posted meanwhile are served by this run.
        removePostedEvents(this, kRunLaterEvent);
        kiv_runlater_run();
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        const QPoint at = static_cast<QContextMenuEvent*>(event)->pos();
        if (at.x() < 0 || at.y() < 0) return true;
    }
    return QApplication::eventFilter(watched, event);
}

void MyApp::addPersistentTimer(int interval, IComponent* target, const data::Variant& value) {
    if (persistentTimers_.count(target) != 0) return;
    auto* task = new TimerTask(this, interval, target, value, true);
    if (task->target() == nullptr) return;
    persistentTimers_.emplace(target, task);
    // The entry goes only while it still names this task (a newer task may serve a new
    // component at that address).
    connect(task, &TimerTask::retired, this,
            [this, task](const void* gone) { forgetPersistentTimer(gone, task); });
}

void MyApp::removePersistentTimer(const void* target) {
    auto found = persistentTimers_.find(target);
    if (found == persistentTimers_.end()) return;
    TimerTask* task = found->second;
    persistentTimers_.erase(found);
    task->stop();
    task->deleteLater();
}

void MyApp::forgetPersistentTimer(const void* target, const TimerTask* task) {
    auto found = persistentTimers_.find(target);
    if (found != persistentTimers_.end() && found->second == task) persistentTimers_.erase(found);
}

}  // namespace kiv::gui
