#pragma once
// The run-later queue: work for a component, queued from any thread and delivered to its
// onRunLater on the thread that runs the host's event loop.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <thread>
#include <utility>

#include "kiv/capi/kiv_c.h"
#include "kiv/support/spinningmutex.h"
#include "kiv/tasks/runlatervalueindex.h"
#include "kivcommon/api.h"

namespace kiv {

class ComponentWeakRef;
class IComponent;
namespace data {
class Variant;
}  // namespace data

// The host's callbacks. The run-later callback is called when the queue goes from empty to
// non-empty and must arrange, without blocking, that kiv_runlater_run is called on the
// components' thread.
using RunLaterCallback = void (*)();
// Schedules a copy of the value for the component after `milliseconds` (once, or every period
// for the persistent form); true when scheduled.
using TimerRunLaterCallback = bool (*)(int milliseconds, IComponent* component,
                                       const data::Variant* value);
// Stops and forgets the component's persistent timer.
using RemoveTimerRunLaterCallback = void (*)(const void* component);

// Queues values for components and hands them over in their onRunLater. Entries are keyed by
// the component and its weak reference, so a new component at a released one's address never
// receives the released one's items. add may be called from any thread; run and
// forgetComponent belong to the owner thread (the one that loaded the library).
class KIV_API RunLaterManager {
public:
    static RunLaterManager& instance();

    // Queues a copy of the value for the component; a value equal to one already queued for it
    // is not queued again (records always are). False without a host callback, after shutdown
    // or for a null component.
    bool add(IComponent* component, const data::Variant& value);
    // The same for a component reached through a weak reference the caller holds (timers): the
    // component is not touched, and nothing is queued once it is gone.
    bool addHeld(ComponentWeakRef* ref, const data::Variant& value);
    // Delivers everything queued so far; work queued meanwhile waits for the next run.
    void run();
    // Just before a component with queued work goes away: on the owner thread its items are
    // delivered to it now; elsewhere nothing happens (the next run drops them).
    void forgetComponent(IComponent* component);
    // On the owner thread: what is queued for the component so far is thrown away undelivered
    // (work queued later is delivered as usual); elsewhere nothing happens.
    void dropComponent(IComponent* component);
    // True while items wait for a run.
    bool hasPending() const;
    // The emptied list nodes kept for the values queued next.
    size_t spareNodeCount() const;
    bool isRunning() const { return running_; }
    bool isOwnerThread() const { return std::this_thread::get_id() == owner_; }

    // Host callbacks; null uninstalls.
    void setCallback(RunLaterCallback callback) { callback_ = callback; }
    void setTimerCallback(TimerRunLaterCallback callback) { timerCallback_ = callback; }
    void setPersistentTimerCallback(TimerRunLaterCallback callback) {
        persistentTimerCallback_ = callback;
    }
    void setRemoveTimerCallback(RemoveTimerRunLaterCallback callback) {
        removeTimerCallback_ = callback;
    }
    RunLaterCallback callback() const { return callback_.load(); }
    TimerRunLaterCallback timerCallback() const { return timerCallback_.load(); }
    TimerRunLaterCallback persistentTimerCallback() const {
        return persistentTimerCallback_.load();
    }
    RemoveTimerRunLaterCallback removeTimerCallback() const { return removeTimerCallback_.load(); }

    // Library unload: stops taking work and drops what is queued.
    void shutdown();

    struct Entry;
    // Component pointer first, so that a run visits the components in pointer order.
    using Key = std::pair<const IComponent*, ComponentWeakRef*>;
    using EntryMap = std::map<Key, std::unique_ptr<Entry>>;

private:
    RunLaterManager();
    ~RunLaterManager() = delete;

    struct Item;
    bool addLocked(IComponent* component, ComponentWeakRef* ref, Item& item, bool& wasEmpty);
    // Under lock_, once the item's node is queued: a pooled node becomes the thread's ready one.
    void takeSpareNode(const Item& item, std::list<data::Variant>& ready);
    // An item's node that an equal queued value made unneeded becomes the thread's ready one.
    static void keepUntakenNode(Item& item, std::list<data::Variant>& ready);
    void deliver(IComponent* component, Entry& entry, int line);
    // Takes the component's entries off the queue on the owner thread, delivering its own when
    // asked.
    void takeEntries(IComponent* component, bool deliverThem);
    // Keeps the largest small index of the delivered entries, emptied, for the next entry made,
    // and the largest large one for an entry's index about to outgrow the small, so that a
    // burst's entry does not grow its index anew from nothing while a run of a few values
    // probes a table that stays in the cache; the large one only while runs fill it. Gives how
    // many list nodes the pool keeps: as many as the kept large index takes.
    size_t keepSpareIndex(EntryMap& delivered);
    // Empties the delivered values and keeps their list nodes, up to `keep` in all, for the
    // values queued next; `pooled` is the pool's size when the run took its entries. A pool
    // larger than `keep` (left by a burst) gives back the rest once the queue is empty.
    void keepSpareNodes(EntryMap& delivered, size_t pooled, size_t keep);
    void trimSpareNodes(size_t keep);

    mutable SpinningMutex lock_;
    EntryMap entries_;
    RunLaterValueIndex smallSpareIndex_;                 // empty; under lock_
    RunLaterValueIndex spareIndex_;                      // empty; under lock_
    std::list<data::Variant> spareNodes_;                // empty values; under lock_
    std::chrono::steady_clock::time_point spareFilled_;  // owner thread only
    std::thread::id owner_;
    std::atomic<bool> running_{true};
    std::atomic<RunLaterCallback> callback_{nullptr};
    std::atomic<TimerRunLaterCallback> timerCallback_{nullptr};
    std::atomic<TimerRunLaterCallback> persistentTimerCallback_{nullptr};
    std::atomic<RemoveTimerRunLaterCallback> removeTimerCallback_{nullptr};
};

}  // namespace kiv
