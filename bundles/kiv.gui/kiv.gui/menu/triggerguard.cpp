/*
 * Counts nested triggers and puts off the deletion of retired objects until the outermost one
 * ends.
 */
#include "kiv.gui/menu/triggerguard.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace kiv::gui {

namespace {

int runningTriggers = 0;

// QPointer turns null if an object dies while waiting, so it is not deleted twice.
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
    // The list is emptied before it is walked, ready for new entries.
    due.swap(retired());
    for (const QPointer<QObject>& object : due) {
        if (object != nullptr) object->deleteLater();
    }
}

void retireLater(QObject* object) {
    if (object == nullptr) return;
    if (runningTriggers == 0) {
        object->deleteLater();
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();  // not shown while kept
    retired().emplace_back(object);
}

}  // namespace kiv::gui
