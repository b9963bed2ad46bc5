#pragma once
// Connecting, disconnecting and sending signals and notifications.

namespace kiv {

class EventId;
class IComponent;

// Connects a signal of `sender` to a declared signal slot of `listener`.
bool connectSignal(const IComponent* sender, const EventId& id, const IComponent* listener,
                   const char* slotName, bool option);
// Removes the named connection, or every connection of the listener when `slotName` is null.
void disconnectSignal(const IComponent* sender, const EventId& id, const IComponent* listener,
                      const char* slotName);
// Connects a notification to a declared notify slot of `listener`; false while the event
// system does not run.
bool connectNotify(const EventId& id, const IComponent* listener, const char* slotName,
                   bool option);
void disconnectNotify(const EventId& id, const IComponent* listener);
// Publishes a notification through its message queue, or delivers it to the local listeners.
void sendNotify(const EventId& id, void** args);

}  // namespace kiv
