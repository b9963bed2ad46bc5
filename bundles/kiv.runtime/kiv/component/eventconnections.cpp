/*
 * Checks the arguments and the slot's declaration, then works on the sender's own event table for
 * signals and on the running event system's table for notifications. A connection is refused
 * before a table changes when the listener's meta object does not declare the slot for that event
 * name and mask. Notifications also pass through optional services for subscribing, cancelling and
 * publishing, each tested for null before it is called.
 */
#include "kiv/component/eventconnections.h"

#include "kiv/component/componentservices.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslot.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"

namespace kiv {

bool connectSignal(const IComponent* sender, const EventId& id, const IComponent* listener,
                   const char* slotName, bool option) {
    if (sender == nullptr || listener == nullptr || slotName == nullptr) return false;
    if (!listener->metaObject().hasSignalSlot(slotName, id.name(), id.mask())) return false;
    return const_cast<IComponent*>(sender)->runtimeData().connectEventListener(
        id, const_cast<IComponent*>(listener), slotName, option);
}

void disconnectSignal(const IComponent* sender, const EventId& id, const IComponent* listener,
                      const char* slotName) {
    if (sender == nullptr || listener == nullptr) return;
    EventSlot* table = sender->const_runtimeData().eventSlot();
    if (table == nullptr) return;
    IComponent* target = const_cast<IComponent*>(listener);
    if (slotName != nullptr) {
        table->disconnectListener(id, target, slotName);
    } else {
        // The id plays no part here: the listener's connections to the sender's other events go as
        // well.
        table->disconnectComponent(target);
    }
}

bool connectNotify(const EventId& id, const IComponent* listener, const char* slotName,
                   bool option) {
    EventSlot* table = runningNotifyTable();
    if (table == nullptr || listener == nullptr || slotName == nullptr) return false;
    if (!listener->metaObject().hasNotifySlot(slotName, id.name(), id.mask())) return false;
    if (auto subscribe = componentServices().subscribeNotify) subscribe(id);
    return table->connectListener(id, const_cast<IComponent*>(listener), slotName, option, false);
}

void disconnectNotify(const EventId& id, const IComponent* listener) {
    EventSlot* table = runningNotifyTable();
    if (table == nullptr || listener == nullptr) return;
    if (auto cancel = componentServices().cancelNotifySubscription) cancel(id);
    table->disconnectListener(id, const_cast<IComponent*>(listener), nullptr);
}

void sendNotify(const EventId& id, void** args) {
    EventSlot* table = runningNotifyTable();
    if (table == nullptr) return;
    auto publish = componentServices().publishNotify;
    // A true from the service ends the send; the local table delivers only when no service is
    // installed or it returns false.
    if (publish != nullptr && publish(id, args)) return;
    table->dispatch(id, args);
}

}  // namespace kiv
