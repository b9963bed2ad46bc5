#include "kiv.gui/widget/triggerguard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <vector>

namespace kiv::gui {

namespace {

int runningTriggers = 0;

std::vector<QPointer<QObject>>& retired() {
    static std::vector<QPointer<QObject>> objects;
    return objects;
}

}  // namespace

TriggerGuard::TriggerGuard() {
    ++runningTriggers;
}

TriggerGuard::~TriggerGuard() {
    if (--runningTriggers != 0) return;
    std::vector<QPointer<QObject>> due;
    due.swap(retired());
    for (const QPointer<QObject>& object : due) {
        if (object != nullptr) object->deleteLater();
    }
}

bool triggerRunning() {
    // Triggers run on the GUI thread only; another thread is not under one.
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread() && runningTriggers != 0;
}

void retireLater(QObject* object) {
    if (object == nullptr) return;
    if (!triggerRunning()) {
        object->deleteLater();
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();  // not shown while kept
    // Those deleted meanwhile are passed over when the last trigger ends.
    retired().emplace_back(object);
}

}  // namespace kiv::gui
