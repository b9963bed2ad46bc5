#pragma once
// Connecting, disconnecting and sending signals and notifications.

#include "kivcommon/api.h"

namespace kiv {

class EventId;
class IComponent;

// Connects a signal of `sender` to a declared signal slot of `listener`.
KIV_API bool connectSignal(const IComponent* sender, const EventId& id, const IComponent* listener,
                           const char* slotName, bool option);
// Removes the named connection, or every connection of the listener when `slotName` is null.
KIV_API void disconnectSignal(const IComponent* sender, const EventId& id,
                              const IComponent* listener, const char* slotName);
// Connects a notification to a declared notify slot of `listener`; false while the event
// system does not run.
KIV_API bool connectNotify(const EventId& id, const IComponent* listener, const char* slotName,
                           bool option);
KIV_API void disconnectNotify(const EventId& id, const IComponent* listener);
// Publishes a notification through its message queue, or delivers it to the local listeners.
KIV_API void sendNotify(const EventId& id, void** args);

}  // namespace kiv
