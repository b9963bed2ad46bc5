/*
 * Keeps the listeners of each event name with their slot methods, and delivers events to them.
 * Connecting and disconnecting edit the maps; a delivery walks a flat target list, built from them
 * on demand and dropped on each change, and the list used last is remembered by the event id's
 * stamp. Lists and slots are counted, so a slot method may connect, disconnect or release the
 * table while it runs: the delivery keeps what it walks, and the table's deletion waits for the
 * outermost delivery. The counters are plain integers, so a table must stay on one thread.
 */
#include "kiv/component/eventslot.h"

#include <memory>
#include <new>
#include <utility>

#include "kiv/component/cachedprocedure.h"
#include "kiv/component/componentlog.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventid.h"
#include "kiv/component/eventslotqueue.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/log/log.h"

namespace kiv {

// One connected slot method. Counted by the table and by running deliveries (on the table's
// thread only); `connected` goes false when the table lets go of it, so that a delivery already
// under way no longer calls it. Its procedure is looked up once for the listener's type and meta
// object. Aligned to a cache line, so that a delivery reads one line.
struct alignas(64) EventSlot::SlotRef {
    explicit SlotRef(std::string name) : procedure(std::move(name)) {}

    // What a delivery reads, together.
    bool queued = false;
    // True while the slot's method runs, so that the same event sent from inside it skips this
    // slot instead of recursing.
    bool busy = false;
    bool connected = true;
    // The first count belongs to the map entry; each target list naming the slot adds one.
    int refs = 1;
    CachedProcedure procedure;

    const std::string& name() const { return procedure.name(); }
    void retain() { ++refs; }
    void releaseRef() {
        if (--refs <= 0) delete this;
    }

    // Calls the slot as listener->kpc(name, args) would.
    RESULT call(IComponent* listener, void** args) { return procedure.call(listener, args, threw); }

private:
    static RESULT threw(const std::string& name) {
        KIV_COMPONENT_LOG(L"信号槽", 0, "EventSlot::dispatch() 异常: " + name);
        return RESULT_EXCEPTION;
    }
};

// The slots one event calls, in listener order and then slot-name order. Each target holds a
// reference on its weak reference and its slot, so that a delivery under way outlives changes
// of the connections. Counted by the deliveries using it (on the table's thread only); a list
// replaced while in use goes when its last delivery ends.
// The targets follow the list in the same allocation.
struct EventSlot::TargetList {
    struct Target {
        ComponentWeakRef* listener;
        SlotRef* slot;
    };

    // Deliveries now walking the list; a nested send of the same event makes it 2.
    int users = 0;
    bool replaced = false;
    bool single = false;  // the event keeps one listener
    size_t count = 0;

    // A list of the targets, each taking a reference on its weak reference and its slot.
    static TargetList* create(const std::vector<Target>& targets, bool single) {
        static_assert(sizeof(TargetList) % alignof(Target) == 0, "targets follow aligned");
        // One block holds the header and the targets: three targets take sizeof(TargetList) + 3 *
        // sizeof(Target) bytes. For that reason destroy() calls the destructor itself and then
        // frees the raw memory.
        void* memory = ::operator new(sizeof(TargetList) + targets.size() * sizeof(Target));
        auto* list = new (memory) TargetList;
        list->single = single;
        list->count = targets.size();
        Target* out = list->begin();
        for (const Target& target : targets) {
            target.listener->incRef();
            target.slot->retain();
            new (out++) Target(target);
        }
        return list;
    }

    Target* begin() { return reinterpret_cast<Target*>(this + 1); }
    Target* end() { return begin() + count; }

    // The owning connections let go of the list.
    void drop() {
        // Without a delivery inside, the list is freed at once, otherwise by the last leave(). The
        // caller must forget its pointer in both cases.
        replaced = true;
        if (users == 0) destroy();
    }
    void enter() { ++users; }
    void leave() {
        // An idle list that has not been replaced stays, ready for the next delivery of the event.
        if (--users == 0 && replaced) destroy();
    }

private:
    TargetList() = default;
    ~TargetList() = default;
    void destroy() {
        for (Target& target : *this) {
            target.slot->releaseRef();
            target.listener->decRef();
        }
        this->~TargetList();
        ::operator delete(this);
    }
};

// The listeners of one event, each with its slots by name; every listener entry holds one
// reference on the listener's weak reference.
struct EventSlot::Connections {
    using Slots = std::map<std::string, SlotRef*>;

    explicit Connections(bool singleListener) : single(singleListener) {}
    ~Connections() {
        // Finds nothing to drop when eraseEvent deletes the connections, but may do so when the
        // table's destructor deletes them.
        changed();
        for (auto& listener : listeners) {
            freeSlots(listener.second);
            listener.first->decRef();
        }
    }

    // Called on every change of the listeners or their slots. The table always calls it through
    // dropTargets, which also forgets the list if it was the one remembered (a direct call
    // would leave that pointing at a freed list); besides dropTargets only the destructor calls
    // it.
    void changed() {
        if (targets != nullptr) targets->drop();
        targets = nullptr;
    }

    static void freeSlots(Slots& slots) {
        for (auto& slot : slots) {
            // Cleared before the release, because a delivery may still hold the slot through its
            // list and checks this flag before calling.
            slot.second->connected = false;
            slot.second->releaseRef();
        }
        slots.clear();
    }

    static bool addSlot(Slots& slots, const char* name, bool queued) {
        auto it = slots.find(name);
        // A name already present keeps its slot, along with the queued setting it was first
        // connected with.
        if (it != slots.end()) return false;
        auto* ref = new SlotRef(name);
        ref->queued = queued;
        slots.emplace(ref->name(), ref);
        return true;
    }

    bool single;
    std::map<ComponentWeakRef*, Slots> listeners;
    TargetList* targets = nullptr;
};

namespace {

EventSlot* createComponentTable() {
    // A component's table takes several slots of one listener for an event and honours the
    // single-listener option.
    return new EventSlot(true);
}

// The factory of component tables is installed while the library loads.
struct TableFactoryInstaller {
    TableFactoryInstaller() { componentServices().createEventSlot = createComponentTable; }
};

const TableFactoryInstaller installer;

bool hasSlotProcedure(IComponent* listener, const char* slot, const std::string& mask) {
    return listener->metaObject().hasKpcKeyed(slot, mask);
}

}  // namespace

EventSlot::EventSlot(bool multiSlot) : multiSlot_(multiSlot) {}

EventSlot::~EventSlot() {
    for (auto& event : events_) delete event.second;
    events_.clear();
    listenerCounts_.clear();
}

// The counter says in how many events the reference has an entry. For a listener of two events it
// goes from 2 to 1 at the first removal, and is erased at the second.
void EventSlot::lowerListenerCount(ComponentWeakRef* ref) {
    auto it = listenerCounts_.find(ref);
    if (it != listenerCounts_.end() && --it->second <= 0) listenerCounts_.erase(it);
}

// May leave the event without listeners; the event itself stays until the caller erases it with
// eraseEvent.
void EventSlot::removeListenerEntry(Connections& connections, ComponentWeakRef* ref) {
    auto it = connections.listeners.find(ref);
    if (it == connections.listeners.end()) return;
    dropTargets(connections);
    Connections::freeSlots(it->second);
    connections.listeners.erase(it);
    lowerListenerCount(ref);
    // Comes last, because it may free the block whose address both maps use as their key.
    ref->decRef();
}

void EventSlot::eraseEvent(std::map<std::string, Connections*>::iterator it) {
    dropTargets(*it->second);
    delete it->second;
    events_.erase(it);
}

void EventSlot::dropTargets(Connections& connections) {
    if (connections.targets != nullptr && connections.targets == lastTargets_) {
        lastStamp_ = 0;
        lastTargets_ = nullptr;
    }
    connections.changed();
}

EventSlot::TargetList* EventSlot::targetsOf(const EventId& id) {
    const std::uint64_t stamp = id.stamp();
    // Sending one id repeatedly costs a number comparison instead of a search by name: the first
    // send finds the list through events_, the second returns the remembered one. A changed
    // connection resets both fields, which forces the search again.
    if (stamp == lastStamp_ && lastTargets_ != nullptr) return lastTargets_;
    // Events are keyed by name alone; the mask takes no part in the search.
    auto event = events_.find(id.name());
    if (event == events_.end()) return nullptr;
    TargetList* list = targetsOf(event);
    if (list == nullptr) return nullptr;  // the event went, and with it what was remembered
    lastStamp_ = stamp;
    lastTargets_ = list;
    return list;
}

bool EventSlot::connect(const EventId& id, IComponent* listener, const char* slot, bool queued,
                        bool single) {
    // A hook that returns true has taken the request over, and the table stays unchanged.
    if (hook_ != nullptr && hook_->onConnect(id, listener, slot)) return true;
    if (slot == nullptr || listener == nullptr) return false;
    if (!hasSlotProcedure(listener, slot, id.mask())) return false;
    ComponentWeakRef* ref = componentWeakRefOf(listener);
    if (ref == nullptr) return false;

    // A reference into the map: for a new event it is null, and the assignment below fills the
    // map's own entry.
    Connections*& connections = events_[id.name()];
    if (connections == nullptr) {
        // Single mode is settled by the event's first connection; passing `single` later does not
        // change an existing event. A table without multiSlot_ ignores it.
        connections = new Connections(multiSlot_ && single);
    } else if (connections->single) {
        // In single mode the newcomer replaces the present listener: connecting a second one
        // leaves only the second, and it is called directly whatever `queued` asked for.
        while (!connections->listeners.empty()) {
            removeListenerEntry(*connections, connections->listeners.begin()->first);
        }
        queued = false;
    }

    auto existing = connections->listeners.find(ref);
    if (existing != connections->listeners.end()) {
        if (ref->component() != nullptr) {
            // A table without multiSlot_ refuses a second connection of a live listener. The
            // others add the slot, and return true as well when it was already there.
            if (!multiSlot_) return false;
            if (Connections::addSlot(existing->second, slot, queued)) dropTargets(*connections);
            return true;
        }
        // The reference reads as empty, so its old entry is cleared and the listener is entered
        // afresh below.
        removeListenerEntry(*connections, ref);
    }
    dropTargets(*connections);
    Connections::addSlot(connections->listeners[ref], slot, queued);
    // One hold and one count for the new entry, the pair that removeListenerEntry gives back.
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

    // Only a named slot in a multi-slot table is removed by itself; a null or empty name takes the
    // listener off the event with all its slots.
    if (multiSlot_ && slot != nullptr && *slot != '\0') {
        auto named = entry->second.find(slot);
        if (named != entry->second.end()) {
            dropTargets(connections);
            named->second->connected = false;
            named->second->releaseRef();
            entry->second.erase(named);
        }
        // An entry without slots would go on holding the weak reference and being counted.
        if (entry->second.empty()) removeListenerEntry(connections, ref);
    } else {
        removeListenerEntry(connections, ref);
    }
    // Done last, since it deletes the object that `connections` refers to.
    if (connections.listeners.empty()) eraseEvent(event);
}

void EventSlot::disconnectComponent(IComponent* listener) {
    if (hook_ != nullptr && hook_->onDisconnectComponent(listener)) return;
    if (listener == nullptr) return;
    ComponentWeakRef* ref = componentWeakRefOf(listener);
    auto counted = listenerCounts_.find(ref);
    if (counted == listenerCounts_.end()) return;
    // Copied, because removeListenerEntry lowers the counter and finally erases it during the
    // walk. For a listener of 2 events out of 50, the walk ends as soon as the second has been
    // handled.
    int remaining = counted->second;
    for (auto event = events_.begin(); event != events_.end() && remaining > 0;) {
        Connections& connections = *event->second;
        if (connections.listeners.count(ref) != 0) {
            removeListenerEntry(connections, ref);
            --remaining;
        }
        if (connections.listeners.empty()) {
            // Taken beforehand, as eraseEvent invalidates `event`.
            auto next = std::next(event);
            eraseEvent(event);
            event = next;
        } else {
            ++event;
        }
    }
    listenerCounts_.erase(ref);
}

// Returns the current list if there is one, else removes listeners whose component is gone and
// builds a new one. When no listener remains, the event is erased and null returned; the caller's
// iterator is then no longer valid.
EventSlot::TargetList* EventSlot::targetsOf(std::map<std::string, Connections*>::iterator event) {
    Connections& connections = *event->second;
    if (connections.targets != nullptr) return connections.targets;
    for (auto entry = connections.listeners.begin(); entry != connections.listeners.end();) {
        ComponentWeakRef* ref = entry->first;
        // Stepped on first, since the removal erases the entry that `ref` came from.
        ++entry;
        if (ref->component() == nullptr) removeListenerEntry(connections, ref);
    }
    if (connections.listeners.empty()) {
        eraseEvent(event);
        return nullptr;
    }
    std::vector<TargetList::Target> targets;
    // A listener with slots f and g followed by one with slot f gives three targets: f, g, f. The
    // listeners follow the order of their weak references' addresses, not the order of connecting.
    for (auto& entry : connections.listeners) {
        for (auto& slot : entry.second)
            targets.push_back(TargetList::Target{entry.first, slot.second});
    }
    connections.targets = TargetList::create(targets, connections.single);
    return connections.targets;
}

// The present list was built before the component went, so it must be dropped for targetsOf to
// examine the listeners again. The event is searched by name because a slot method may have erased
// it during the delivery.
void EventSlot::pruneReleased(const std::string& name) {
    auto event = events_.find(name);
    if (event == events_.end()) return;
    dropTargets(*event->second);
    targetsOf(event);
}

// Deliveries nest when a slot method sends through the same table, so the flag stays set from the
// first entry to the last exit.
void EventSlot::enterDelivery() {
    ++depth_;
    flags |= kDispatching;
}

// True only when the outermost delivery of a released table ends; a nested one, going from 2 to 1,
// returns false. After a true the caller must destroy the table and touch no member again.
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
        // RESULT_NO_LISTENER from the hook lets the table deliver the event; every other result is
        // final.
        if (handled != RESULT_NO_LISTENER) return handled;
    }
    TargetList* list = targetsOf(id);
    if (list == nullptr) return RESULT_NO_LISTENER;
    const bool single = list->single;

    // Entered before the first call: a slot method that changes the event's connections drops the
    // list, and this count keeps it whole until leave().
    list->enter();
    enterDelivery();
    RESULT result = RESULT_NO_LISTENER;
    bool sawReleased = false;
    std::unique_ptr<QueuedCall> queuedCall;
    for (TargetList::Target& target : *list) {
        // Read anew for each target, since a slot called earlier in the loop may have released a
        // later listener.
        IComponent* listener = target.listener->component();
        SlotRef& slot = *target.slot;
        if (listener == nullptr) {
            sawReleased = true;
            continue;
        }
        // Passes over a slot whose method is already running further up the stack, and one
        // disconnected since the list was built.
        if (slot.busy || !slot.connected) continue;
        if (slot.queued) {
            // Made at the first queued target and shared by the later ones, so a delivery with
            // direct slots only creates none.
            if (!queuedCall) queuedCall = std::make_unique<QueuedCall>(id.mask(), args);
            queuedCall->addTarget(listener, slot.name());
            result = RESULT_OK;
            continue;
        }
        slot.busy = true;
        // Each call overwrites the result, so of three direct slots the third one's result is
        // returned.
        result = slot.call(listener, args);
        slot.busy = false;
        // The slot method may have released the table. Within a delivery that only marks it, so
        // its members can still be read here, but no further slot is called.
        if (isReleased()) {
            result = RESULT_NO_LISTENER;
            break;
        }
        if (single) break;
    }
    postQueuedCall(std::move(queuedCall));
    list->leave();
    // Saved now, because the table may be deleted before the return statement needs the answer.
    const bool released = isReleased();
    if (sawReleased && !released) pruneReleased(id.name());
    if (leaveDelivery()) destroyAfterDelivery();
    return released ? RESULT_NO_LISTENER : result;
}

// Ignores the queued setting and calls such slots within the send. Once past the hook, the result
// tells whether a slot was called, not what it returned.
bool EventSlot::dispatchDirect(const EventId& id, void** args) {
    if (hook_ != nullptr && hook_->onSend(id, args) != RESULT_NONE) return true;
    TargetList* list = targetsOf(id);
    if (list == nullptr) return false;

    list->enter();
    enterDelivery();
    bool called = false;
    bool sawReleased = false;
    for (TargetList::Target& target : *list) {
        IComponent* listener = target.listener->component();
        SlotRef& slot = *target.slot;
        if (listener == nullptr) {
            sawReleased = true;
            continue;
        }
        if (slot.busy || !slot.connected) continue;
        slot.busy = true;
        slot.call(listener, args);
        slot.busy = false;
        called = true;
        if (isReleased()) break;
    }
    list->leave();
    if (sawReleased && !isReleased()) pruneReleased(id.name());
    if (leaveDelivery()) destroyAfterDelivery();
    return called;
}

// The query can change the table: released listeners met before the first live one are removed,
// and an event with no live listener is erased.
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

// During a delivery the table is only marked, as the loops up the stack still read it; the
// outermost one deletes it on leaving. The table deletes itself, so it must have been created with
// new.
void EventSlot::release() {
    if (flags & kDispatching) {
        flags |= kDestroyWhenIdle;
        logWriteRecord(L"信号槽", L"延迟析构信号槽", 3);
        return;
    }
    delete this;
}

}  // namespace kiv
