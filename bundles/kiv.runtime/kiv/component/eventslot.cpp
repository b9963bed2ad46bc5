#include "kiv/component/eventslot.h"

#include <memory>

#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotqueue.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/host/log.h"

namespace kiv {

// One connected slot method. Counted by the table and by running deliveries (on the table's
// thread only); `connected` goes false when the table lets go of it, so that a delivery already
// under way no longer calls it.
struct EventSlot::SlotRef {
    int refs = 1;
    std::string name;
    bool queued = false;
    bool busy = false;
    bool connected = true;

    void retain() { ++refs; }
    void releaseRef() {
        if (--refs <= 0) delete this;
    }
};

// The listeners of one event, each with its slots by name; every listener entry holds one
// reference on the listener's weak reference.
struct EventSlot::Connections {
    using Slots = std::map<std::string, SlotRef*>;

    explicit Connections(bool singleListener) : single(singleListener) {}
    ~Connections() {
        for (auto& listener : listeners) {
            freeSlots(listener.second);
            listener.first->decRef();
        }
    }

    static void freeSlots(Slots& slots) {
        for (auto& slot : slots) {
            slot.second->connected = false;
            slot.second->releaseRef();
        }
        slots.clear();
    }

    static bool addSlot(Slots& slots, const char* name, bool queued) {
        auto it = slots.find(name);
        if (it != slots.end()) return false;
        auto* ref = new SlotRef();
        ref->name = name;
        ref->queued = queued;
        slots.emplace(ref->name, ref);
        return true;
    }

    bool single;
    std::map<ComponentWeakRef*, Slots> listeners;
};

namespace {

EventSlot* createComponentTable() {
    return new EventSlot(true);
}

// The factory of component tables is installed while the library loads.
struct TableFactoryInstaller {
    TableFactoryInstaller() { componentServices().createEventSlot = createComponentTable; }
};

const TableFactoryInstaller installer;

bool hasSlotProcedure(IComponent* listener, const char* slot, const std::string& mask) {
    std::string key;
    return listener->metaObject().getKpcKey(slot, key) && key == mask;
}

RESULT callSlot(IComponent* listener, const std::string& slot, void** args) {
    try {
        return listener->kpc(slot, args);
    } catch (...) {
        KIV_COMPONENT_LOG(L"信号槽", 0, "EventSlot::dispatch() 异常: " + slot);
        return RESULT_EXCEPTION;
    }
}

}  // namespace

EventSlot::EventSlot(bool multiSlot) : multiSlot_(multiSlot) {}

EventSlot::~EventSlot() {
    for (auto& event : events_) delete event.second;
    events_.clear();
    listenerCounts_.clear();
}

void EventSlot::lowerListenerCount(ComponentWeakRef* ref) {
    auto it = listenerCounts_.find(ref);
    if (it != listenerCounts_.end() && --it->second <= 0) listenerCounts_.erase(it);
}

void EventSlot::removeListenerEntry(Connections& connections, ComponentWeakRef* ref) {
    auto it = connections.listeners.find(ref);
    if (it == connections.listeners.end()) return;
    Connections::freeSlots(it->second);
    connections.listeners.erase(it);
    lowerListenerCount(ref);
    ref->decRef();
}

void EventSlot::eraseEvent(std::map<std::string, Connections*>::iterator it) {
    delete it->second;
    events_.erase(it);
}

bool EventSlot::connect(const EventId& id, IComponent* listener, const char* slot, bool queued,
                        bool single) {
    if (hook_ != nullptr && hook_->onConnect(id, listener, slot)) return true;
    if (slot == nullptr || listener == nullptr) return false;
    if (!hasSlotProcedure(listener, slot, id.mask())) return false;
    ComponentWeakRef* ref = componentWeakRefOf(listener);
    if (ref == nullptr) return false;

    Connections*& connections = events_[id.name()];
    if (connections == nullptr) {
        connections = new Connections(multiSlot_ && single);
    } else if (connections->single) {
        while (!connections->listeners.empty()) {
            removeListenerEntry(*connections, connections->listeners.begin()->first);
        }
        queued = false;
    }

    auto existing = connections->listeners.find(ref);
    if (existing != connections->listeners.end()) {
        if (ref->component() != nullptr) {
            if (!multiSlot_) return false;
            Connections::addSlot(existing->second, slot, queued);
            return true;
        }
        removeListenerEntry(*connections, ref);
    }
    Connections::addSlot(connections->listeners[ref], slot, queued);
    ref->incRef();
    ++listenerCounts_[ref];
    return true;
}

void EventSlot::disconnect(const EventId& id, IComponent* listener, const char* slot) {
    if (hook_ != nullptr && hook_->onDisconnect(id, listener, slot)) return;
    auto event = events_.find(id.name());
    if (event == events_.end() || listener == nullptr) return;
    Connections& connections = *event->second;
    ComponentWeakRef* ref = componentWeakRefOf(listener);
    auto entry = connections.listeners.find(ref);
    if (entry == connections.listeners.end()) return;

    if (multiSlot_ && slot != nullptr && *slot != '\0') {
        auto named = entry->second.find(slot);
        if (named != entry->second.end()) {
            named->second->connected = false;
            named->second->releaseRef();
            entry->second.erase(named);
        }
        if (entry->second.empty()) removeListenerEntry(connections, ref);
    } else {
        removeListenerEntry(connections, ref);
    }
    if (connections.listeners.empty()) eraseEvent(event);
}

void EventSlot::disconnectComponent(IComponent* listener) {
    if (hook_ != nullptr && hook_->onDisconnectComponent(listener)) return;
    if (listener == nullptr) return;
    ComponentWeakRef* ref = componentWeakRefOf(listener);
    auto counted = listenerCounts_.find(ref);
    if (counted == listenerCounts_.end()) return;
    int remaining = counted->second;
    for (auto event = events_.begin(); event != events_.end() && remaining > 0;) {
        Connections& connections = *event->second;
        if (connections.listeners.count(ref) != 0) {
            removeListenerEntry(connections, ref);
            --remaining;
        }
        if (connections.listeners.empty()) {
            auto next = std::next(event);
            eraseEvent(event);
            event = next;
        } else {
            ++event;
        }
    }
    listenerCounts_.erase(ref);
}

// One target per live slot, in listener order and then slot-name order; entries of released
// listeners are dropped on the way. Every target holds a reference on its weak reference and
// its slot for the length of the delivery.
void EventSlot::takeSnapshot(Connections& connections, std::vector<Target>& out) {
    for (auto entry = connections.listeners.begin(); entry != connections.listeners.end();) {
        ComponentWeakRef* ref = entry->first;
        if (ref->component() == nullptr) {
            ++entry;
            removeListenerEntry(connections, ref);
            continue;
        }
        for (auto& slot : entry->second) {
            ref->incRef();
            slot.second->retain();
            out.push_back(Target{ref, slot.second});
        }
        ++entry;
    }
}

void EventSlot::dropSnapshot(std::vector<Target>& snapshot) {
    for (Target& target : snapshot) {
        target.slot->releaseRef();
        target.listener->decRef();
    }
    snapshot.clear();
}

void EventSlot::enterDelivery() {
    ++depth_;
    flags |= kDispatching;
}

bool EventSlot::leaveDelivery() {
    if (--depth_ > 0) return false;
    flags &= static_cast<uint8_t>(~kDispatching);
    return isReleased();
}

void EventSlot::destroyAfterDelivery() {
    logWriteRecord(L"信号槽", L"销毁延迟析构的信号槽", 3);
    delete this;
}

RESULT EventSlot::dispatch(const EventId& id, void** args) {
    if (hook_ != nullptr) {
        const RESULT handled = hook_->onSend(id, args);
        if (handled != RESULT_NO_LISTENER) return handled;
    }
    auto event = events_.find(id.name());
    if (event == events_.end()) return RESULT_NO_LISTENER;

    std::vector<Target> nested;
    std::vector<Target>& snapshot = depth_ == 0 ? snapshot_ : nested;
    Connections& connections = *event->second;
    const bool single = connections.single;
    takeSnapshot(connections, snapshot);
    if (connections.listeners.empty()) eraseEvent(event);
    if (snapshot.empty()) return RESULT_NO_LISTENER;

    enterDelivery();
    RESULT result = RESULT_NO_LISTENER;
    std::unique_ptr<QueuedCall> queuedCall;
    for (Target& target : snapshot) {
        IComponent* listener = target.listener->component();
        SlotRef& slot = *target.slot;
        if (listener == nullptr || slot.busy || !slot.connected) continue;
        if (slot.queued) {
            if (!queuedCall) queuedCall = std::make_unique<QueuedCall>(id.mask(), args);
            queuedCall->addTarget(listener, slot.name);
            result = RESULT_OK;
            continue;
        }
        slot.busy = true;
        result = callSlot(listener, slot.name, args);
        slot.busy = false;
        if (isReleased()) {
            result = RESULT_NO_LISTENER;
            break;
        }
        if (single) break;
    }
    postQueuedCall(std::move(queuedCall));
    dropSnapshot(snapshot);
    const bool released = isReleased();
    if (leaveDelivery()) destroyAfterDelivery();
    return released ? RESULT_NO_LISTENER : result;
}

bool EventSlot::dispatchDirect(const EventId& id, void** args) {
    if (hook_ != nullptr && hook_->onSend(id, args) != RESULT_NONE) return true;
    auto event = events_.find(id.name());
    if (event == events_.end()) return false;

    std::vector<Target> nested;
    std::vector<Target>& snapshot = depth_ == 0 ? snapshot_ : nested;
    Connections& connections = *event->second;
    takeSnapshot(connections, snapshot);
    if (connections.listeners.empty()) eraseEvent(event);
    if (snapshot.empty()) return false;

    enterDelivery();
    bool called = false;
    for (Target& target : snapshot) {
        IComponent* listener = target.listener->component();
        SlotRef& slot = *target.slot;
        if (listener == nullptr || slot.busy || !slot.connected) continue;
        slot.busy = true;
        callSlot(listener, slot.name, args);
        slot.busy = false;
        called = true;
        if (isReleased()) break;
    }
    dropSnapshot(snapshot);
    if (leaveDelivery()) destroyAfterDelivery();
    return called;
}

bool EventSlot::isSignalConnected(const EventId& id) {
    auto event = events_.find(id.name());
    if (event == events_.end()) return false;
    Connections& connections = *event->second;
    for (auto entry = connections.listeners.begin(); entry != connections.listeners.end();) {
        ComponentWeakRef* ref = entry->first;
        if (ref->component() != nullptr) return true;
        ++entry;
        removeListenerEntry(connections, ref);
    }
    eraseEvent(event);
    return false;
}

void EventSlot::release() {
    if (flags & kDispatching) {
        flags |= kDestroyWhenIdle;
        logWriteRecord(L"信号槽", L"延迟析构信号槽", 3);
        return;
    }
    delete this;
}

}  // namespace kiv
