#pragma once
// A table of event connections: one per component for its signals, and the runtime's
// notification table.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "kiv/base/result.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class EventId;
class IComponent;

// Lets a component that stands in for inner components (a module) take over connecting and
// sending on its table. Each operation answers whether it took the call.
class KIV_API EventHook {
public:
    virtual ~EventHook() = default;
    virtual bool onConnect(const EventId& id, const IComponent* listener, const char* slot) = 0;
    virtual bool onDisconnectComponent(const IComponent* listener) = 0;
    virtual bool onDisconnect(const EventId& id, const IComponent* listener, const char* slot) = 0;
    // 10 when the hook does not handle the event.
    virtual RESULT onSend(const EventId& id, void** args) = 0;
};

// The connections of events to slot methods of listener components. Not locked: a component's
// table is used on the thread that owns the component. A table released while it delivers is
// destroyed when the outermost delivery ends. Aligned to a cache line, so that a send reads one
// line of the table.
class KIV_API __attribute__((aligned(64))) EventSlot {
public:
    // Bits of `flags`.
    static constexpr uint8_t kDestroyWhenIdle = 0x01;  // release came during a delivery
    static constexpr uint8_t kDispatching = 0x02;      // a delivery is running

    // `multiSlot` true for component tables (a listener may connect several slot methods to
    // one event); false for the notification table (one connection per listener and event).
    explicit EventSlot(bool multiSlot = true);
    virtual ~EventSlot();
    EventSlot(const EventSlot&) = delete;
    EventSlot& operator=(const EventSlot&) = delete;

    // Connects the event to the listener's procedure `slot`, whose key must equal the id's
    // mask. `queued` delivers through the run-later queue; `single` (the sender's response
    // flag) lets the event keep one listener only, the newest, called directly.
    bool connect(const EventId& id, IComponent* listener, const char* slot, bool queued,
                 bool single);
    // Removes the listener's connection `slot` (all its slots for the event when `slot` is null
    // or empty; on the notification table the whole connection).
    void disconnect(const EventId& id, IComponent* listener, const char* slot);
    // Removes every connection of the listener.
    virtual void disconnectComponent(IComponent* listener);
    // Calls every connected slot with the procedure argument array: the result of the last
    // call (3 for queued ones); 10 when nothing was called or the table went away meanwhile.
    virtual RESULT dispatch(const EventId& id, void** args);
    // Calls every slot at once, queued or not, without stopping at a single-listener event;
    // true when at least one slot was called.
    bool dispatchDirect(const EventId& id, void** args);
    // True when the event has a live listener; drops the entries of released listeners.
    virtual bool isSignalConnected(const EventId& id);
    // The owner lets go of the table: destroys it now, or marks it for destruction when a
    // delivery is running.
    void release();
    // Consulted first by connect, disconnect, disconnectComponent, dispatch and dispatchDirect.
    void setHook(EventHook* hook) { hook_ = hook; }
    EventHook* hook() const { return hook_; }
    bool isMultiSlot() const { return multiSlot_; }

    // The names used by the component runtime data.
    virtual bool connectListener(const EventId& id, IComponent* listener, const char* slotName,
                                 bool option, bool response) {
        return connect(id, listener, slotName, option, response);
    }
    virtual void disconnectListener(const EventId& id, IComponent* listener, const char* slotName) {
        disconnect(id, listener, slotName);
    }

    uint8_t flags = 0;

private:
    struct SlotRef;
    struct Connections;
    struct TargetList;

    // The event's targets, null when it has no live listener; remembers the targets last found,
    // by the id's stamp, while they stay current.
    TargetList* targetsOf(const EventId& id);
    // The connections changed: their targets go, and with them what was remembered of them.
    void dropTargets(Connections& connections);
    // The event's targets, built again after its connections changed; null when it has no
    // live listener left (the event is then erased).
    TargetList* targetsOf(std::map<std::string, Connections*>::iterator event);
    // Drops the entries of released listeners that a delivery came across.
    void pruneReleased(const std::string& name);
    void enterDelivery();
    // Ends a delivery; true when the table must now be destroyed (released meanwhile and this
    // was the outermost delivery).
    bool leaveDelivery();
    bool isReleased() const { return (flags & kDestroyWhenIdle) != 0; }
    void destroyAfterDelivery();
    void removeListenerEntry(Connections& connections, ComponentWeakRef* ref);
    void lowerListenerCount(ComponentWeakRef* ref);
    void eraseEvent(std::map<std::string, Connections*>::iterator it);

    // What a delivery reads first, together.
    bool multiSlot_;
    int depth_ = 0;  // running deliveries, nested ones included
    EventHook* hook_ = nullptr;
    std::uint64_t lastStamp_ = 0;  // 0: nothing remembered
    TargetList* lastTargets_ = nullptr;
    std::map<ComponentWeakRef*, int> listenerCounts_;
    std::map<std::string, Connections*> events_;
};

}  // namespace kiv
