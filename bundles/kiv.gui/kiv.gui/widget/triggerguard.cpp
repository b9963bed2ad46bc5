/*
 * Keeps a stack of the objects whose triggers are running and a list of objects whose deletion
 * waits for them. Guards push and pop, so they must end in the reverse order of their making; the
 * outermost one passes the waiting objects to deleteLater. Both lists hold QPointers, so an object
 * destroyed earlier reads as null.
 */
#include "kiv.gui/widget/triggerguard.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace kiv::gui {

namespace {

using Kept = std::vector<QPointer<QObject>>;

// The objects the running triggers fire from, outermost first.
Kept& firing() {
    static Kept objects;
    return objects;
}

Kept& retired() {
    static Kept objects;
    return objects;
}

bool onGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// True when deleting `object` would delete a running trigger's own object.
bool holdsFiring(const QObject* object) {
    for (const QPointer<QObject>& fired : firing()) {
        // Climbs from the firing object to its top parent: for a button inside a panel, the panel
        // matches but a sibling of the button does not.
        for (const QObject* at = fired; at != nullptr; at = at->parent()) {
            if (at == object) return true;
        }
    }
    return false;
}

}  // namespace

TriggerGuard::TriggerGuard(QObject* firing_object) : counted_(onGuiThread()) {
    if (counted_) firing().emplace_back(firing_object);
}

TriggerGuard::~TriggerGuard() {
    // Pops only what the constructor pushed, even if the application object has gone since.
    if (!counted_) return;
    firing().pop_back();
    if (!firing().empty()) return;
    Kept due;
    due.swap(retired());
    for (const QPointer<QObject>& object : due) {
        if (object != nullptr) object->deleteLater();
    }
}

bool triggerRunning() {
    return onGuiThread() && !firing().empty();
}

void retireLater(QObject* object) {
    if (object == nullptr) return;
    if (!triggerRunning() || !holdsFiring(object)) {
        object->deleteLater();
        return;
    }
    if (auto* widget = qobject_cast<QWidget*>(object)) widget->hide();  // not shown while kept
    Kept& kept = retired();
    // Entries already destroyed are dropped, and the search below keeps an object retired twice
    // from being listed twice.
    kept.erase(std::remove(kept.begin(), kept.end(), nullptr), kept.end());
    if (std::find(kept.begin(), kept.end(), object) == kept.end()) kept.emplace_back(object);
}

}  // namespace kiv::gui
