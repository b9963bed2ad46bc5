#include "kiv/tasks/runlater.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <list>
#include <mutex>
#include <vector>

#include "kiv/base/codepage.h"
#include "kiv/base/threadkept.h"
#include "kiv/component/componentservices.h"
#include "kiv/component/componentweakref.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/metaobject.h"
#include "kiv/data/variant.h"
#include "kiv/log/log.h"
#include "kiv/support/format.h"
#include "kiv/tasks/runlatervalueindex.h"
#include "kiv/tasks/runlatervaluekey.h"

namespace kiv {

namespace {

constexpr const char* kRunLaterSource = "bundles/kiv.runtime/RunLaterManager";
constexpr int kRunStdLine = 233;
constexpr int kRunOtherLine = 235;
constexpr int kForgetStdLine = 278;
constexpr int kForgetOtherLine = 280;
// A spare index that takes more values than this before it grows is kept only while runs
// fill it: it is freed by the first run a second after the last that filled an eighth of it.
constexpr size_t kSmallSpareCapacity = 2048;
constexpr size_t kSpareFill = 8;
constexpr std::chrono::seconds kSpareKeptFor{1};
// Slots of the largest index kept while the queue may stay idle (some 10 MB).
constexpr size_t kLargestSpareCapacity = size_t{1} << 18;

struct ReadyNodeTag {};

// A thread's list node taken from the pool at its last add, for its next value; `none` once the
// thread is ending and its node has gone.
std::list<data::Variant>& readyNode(std::list<data::Variant>& none) {
    std::list<data::Variant>* node = ThreadKept<std::list<data::Variant>, ReadyNodeTag>::get();
    return node != nullptr ? *node : none;
}

void logRunLaterFailure(int line, const std::string& text) {
    std::wstring wide;
    ansiToUnicode(formatString("[%s , %d] ", kRunLaterSource, line) + text, wide);
    logWriteRecord(L"Runlater", wide, 0);
}

bool queueRunLaterValue(IComponent* component, const data::Variant& value) {
    return RunLaterManager::instance().add(component, value);
}

// Installs the queue's entry in the component services when the library loads.
[[maybe_unused]] const bool runLaterEntryInstalled = [] {
    componentServices().queueRunLater = queueRunLaterValue;
    return true;
}();

}  // namespace

// A value made ready for the queue before the lock is taken: its copy in a list node of its
// own (the thread's ready node when it has one), and its hash when an equal queued value may
// stand for it.
struct RunLaterManager::Item {
    Item(const data::Variant& value, std::list<data::Variant>& ready)
        : coalescable(isCoalescableRunLaterValue(value)),
          hash(coalescable ? runLaterValueHash(value) : 0) {
        if (ready.empty()) {
            node.push_back(value);
        } else {
            node.splice(node.end(), ready);
            node.front() = value;
        }
    }

    std::list<data::Variant> node;
    bool coalescable;
    size_t hash;
};

// The values queued for one component, in arrival order, with an index of the values that an
// equal newcomer may join.
struct RunLaterManager::Entry {
    ComponentWeakHandle hold;
    std::list<data::Variant> values;
    RunLaterValueIndex index;

    // Takes the item's node unless an equal value is queued already. An index about to grow
    // moves into `larger` (empty) instead when that one is larger still; one without a table yet
    // makes a small one of its own.
    void append(Item& item, RunLaterValueIndex& larger) {
        if (item.coalescable && index.find(item.hash, item.node.front()) != nullptr) return;
        values.splice(values.end(), item.node);
        if (!item.coalescable) return;
        if (index.capacity() != 0 && index.insertGrows() && larger.capacity() > index.capacity()) {
            index.moveInto(larger);
        }
        index.insert(item.hash, &values.back());
    }
};

RunLaterManager::RunLaterManager() : owner_(std::this_thread::get_id()) {}

RunLaterManager& RunLaterManager::instance() {
    static RunLaterManager* manager = new RunLaterManager();
    return *manager;
}

bool RunLaterManager::addLocked(IComponent* component, ComponentWeakRef* ref, Item& item,
                                bool& wasEmpty) {
    if (ref == nullptr || !running_) return false;
    wasEmpty = entries_.empty();
    std::unique_ptr<Entry>& entry = entries_[Key(component, ref)];
    if (!entry) {
        entry = std::make_unique<Entry>();
        entry->hold.adopt(ref);
        entry->index.swap(smallSpareIndex_);
    }
    entry->append(item, spareIndex_);
    return true;
}

bool RunLaterManager::add(IComponent* component, const data::Variant& value) {
    if (component == nullptr || callback() == nullptr || !running_) return false;
    // Copied and hashed outside the lock; a value not taken is freed outside it too.
    std::list<data::Variant> none;
    std::list<data::Variant>& ready = readyNode(none);
    Item item(value, ready);
    bool wasEmpty = false;
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        if (!addLocked(component, componentWeakRefOf(component), item, wasEmpty)) return false;
        // Only the queue sets and clears the mark, under its lock: no write when it is set.
        ComponentRuntimeData& data = component->runtimeData();
        if (!data.mask(ComponentRuntimeData::kRunLaterBit)) {
            data.setMask(ComponentRuntimeData::kRunLaterBit, true);
        }
        takeSpareNode(item, ready);
    }
    keepUntakenNode(item, ready);
    if (wasEmpty) {
        if (RunLaterCallback wake = callback()) wake();
    }
    return true;
}

bool RunLaterManager::addHeld(ComponentWeakRef* ref, const data::Variant& value) {
    if (ref == nullptr || callback() == nullptr || !running_) return false;
    std::list<data::Variant> none;
    std::list<data::Variant>& ready = readyNode(none);
    Item item(value, ready);
    bool wasEmpty = false;
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        IComponent* component = ref->component();
        if (component == nullptr || !addLocked(component, ref, item, wasEmpty)) return false;
        takeSpareNode(item, ready);
    }
    keepUntakenNode(item, ready);
    if (wasEmpty) {
        if (RunLaterCallback wake = callback()) wake();
    }
    return true;
}

void RunLaterManager::takeSpareNode(const Item& item, std::list<data::Variant>& ready) {
    if (item.node.empty() && !spareNodes_.empty()) {
        ready.splice(ready.end(), spareNodes_, spareNodes_.begin());
    }
}

void RunLaterManager::keepUntakenNode(Item& item, std::list<data::Variant>& ready) {
    if (item.node.empty() || !ready.empty()) return;
    item.node.front().clear();
    ready.splice(ready.end(), item.node);
}

bool RunLaterManager::hasPending() const {
    std::lock_guard<SpinningMutex> hold(lock_);
    return running_ && !entries_.empty();
}

void RunLaterManager::deliver(IComponent* component, Entry& entry, int line) {
    const int otherLine = line == kRunStdLine ? kRunOtherLine : kForgetOtherLine;
    try {
        component->onRunLater(entry.values);
    } catch (const std::exception& e) {
        logRunLaterFailure(line, e.what());
    } catch (...) {
        const IComponent* alive = entry.hold.get();
        const std::string classId = alive ? alive->metaObject().componentClass() : std::string();
        logRunLaterFailure(otherLine, formatString("%s的onRunLater内方法异常", classId.c_str()));
    }
    // The component may have released itself meanwhile; work it queued for itself during the
    // delivery keeps its mark.
    if (entry.hold.get() != component) return;
    std::lock_guard<SpinningMutex> hold(lock_);
    if (entries_.count(Key(component, entry.hold.ref())) == 0) {
        component->runtimeData().setMask(ComponentRuntimeData::kRunLaterBit, false);
    }
}

void RunLaterManager::run() {
    EntryMap taken;
    size_t pooled = 0;
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        if (!running_ || entries_.empty()) return;
        taken.swap(entries_);
        pooled = spareNodes_.size();
    }
    for (auto& item : taken) {
        Entry& entry = *item.second;
        IComponent* component = entry.hold.get();
        // A component released since its items were queued gets nothing.
        if (component == nullptr || component != item.first.first) continue;
        deliver(component, entry, kRunStdLine);
    }
    keepSpareNodes(taken, pooled, keepSpareIndex(taken));
}

size_t RunLaterManager::keepSpareIndex(EntryMap& delivered) {
    RunLaterValueIndex* small = nullptr;
    RunLaterValueIndex* large = nullptr;
    for (auto& item : delivered) {
        RunLaterValueIndex& index = item.second->index;
        RunLaterValueIndex*& largest = index.capacity() <= kSmallSpareCapacity ? small : large;
        if (largest == nullptr || index.capacity() > largest->capacity()) largest = &index;
    }
    const auto now = std::chrono::steady_clock::now();
    if (large != nullptr) {
        if (large->capacity() > kLargestSpareCapacity) {
            large = nullptr;
        } else if (large->size() * kSpareFill >= large->capacity()) {
            spareFilled_ = now;
        }
    }
    const bool keepLarge = now - spareFilled_ <= kSpareKeptFor;
    if (small != nullptr) small->clear();
    if (large != nullptr && keepLarge) large->clear();
    RunLaterValueIndex unused;  // freed outside the lock
    std::lock_guard<SpinningMutex> hold(lock_);
    // An empty index that fits the small spare and is larger than it takes its place.
    const auto offerSmall = [this](RunLaterValueIndex& index) {
        if (index.capacity() <= kSmallSpareCapacity &&
            index.capacity() > smallSpareIndex_.capacity()) {
            smallSpareIndex_.swap(index);
        }
    };
    if (small != nullptr) offerSmall(*small);
    if (!keepLarge) {
        if (spareIndex_.capacity() > kSmallSpareCapacity) unused.swap(spareIndex_);
    } else if (large != nullptr && large->capacity() > spareIndex_.capacity()) {
        spareIndex_.swap(*large);
        offerSmall(*large);  // the small table an entry left when it moved into the large
    }
    offerSmall(spareIndex_);
    return std::max(kSmallSpareCapacity, spareIndex_.capacity());
}

void RunLaterManager::keepSpareNodes(EntryMap& delivered, size_t pooled, size_t keep) {
    // Adds elsewhere only take from the pool meanwhile, so `pooled` bounds it from above.
    if (pooled > keep) return trimSpareNodes(keep);
    if (pooled == keep) return;
    std::list<data::Variant> spent;
    for (auto& item : delivered) {
        std::list<data::Variant>& values = item.second->values;
        const size_t room = keep - pooled - spent.size();
        if (room == 0) break;
        while (values.size() > room) values.pop_back();
        for (data::Variant& value : values) value.clear();
        spent.splice(spent.end(), values);
    }
    std::lock_guard<SpinningMutex> hold(lock_);
    spareNodes_.splice(spareNodes_.end(), spent);
}

void RunLaterManager::trimSpareNodes(size_t keep) {
    // The pool is taken whole, cut outside the lock (adds meanwhile make their own nodes) and
    // its kept part handed back; the rest is freed outside the lock.
    std::list<data::Variant> pool;
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        if (!entries_.empty() || spareNodes_.size() <= keep) return;
        pool.swap(spareNodes_);
    }
    std::list<data::Variant> kept;
    kept.splice(kept.end(), pool, pool.begin(),
                std::next(pool.begin(), static_cast<std::ptrdiff_t>(keep)));
    std::lock_guard<SpinningMutex> hold(lock_);
    spareNodes_.splice(spareNodes_.end(), kept);
}

size_t RunLaterManager::spareNodeCount() const {
    std::lock_guard<SpinningMutex> hold(lock_);
    return spareNodes_.size();
}

void RunLaterManager::forgetComponent(IComponent* component) {
    takeEntries(component, true);
}

void RunLaterManager::dropComponent(IComponent* component) {
    takeEntries(component, false);
}

void RunLaterManager::takeEntries(IComponent* component, bool deliverThem) {
    if (component == nullptr || !isOwnerThread()) return;
    std::unique_ptr<Entry> entry;
    std::vector<std::unique_ptr<Entry>> stale;  // freed outside the lock
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        // Entries left by an earlier component at the same address are dropped with it.
        auto it = entries_.lower_bound(Key(component, nullptr));
        while (it != entries_.end() && it->first.first == component) {
            if (!entry && it->second->hold.get() == component) {
                entry = std::move(it->second);
            } else {
                stale.push_back(std::move(it->second));
            }
            it = entries_.erase(it);
        }
    }
    if (entry && deliverThem) deliver(component, *entry, kForgetStdLine);
}

void RunLaterManager::shutdown() {
    EntryMap dropped;
    RunLaterValueIndex spare;
    RunLaterValueIndex smallSpare;
    std::list<data::Variant> spareNodes;
    {
        std::lock_guard<SpinningMutex> hold(lock_);
        running_ = false;
        callback_ = nullptr;
        dropped.swap(entries_);
        spare.swap(spareIndex_);
        smallSpare.swap(smallSpareIndex_);
        spareNodes.swap(spareNodes_);
    }
}

}  // namespace kiv

using kiv::RunLaterManager;

void kiv_runlater_set_callback(kiv::RunLaterCallback callback) {
    RunLaterManager::instance().setCallback(callback);
}

void kiv_timer_runlater_set_callback(kiv::TimerRunLaterCallback callback) {
    RunLaterManager::instance().setTimerCallback(callback);
}

void kiv_persistent_timer_runlater_set_callback(kiv::TimerRunLaterCallback callback) {
    RunLaterManager::instance().setPersistentTimerCallback(callback);
}

void kiv_persistent_timer_runlater_remove_callback(kiv::RemoveTimerRunLaterCallback callback) {
    RunLaterManager::instance().setRemoveTimerCallback(callback);
}

void kiv_runlater_run() {
    RunLaterManager::instance().run();
}

bool add_runlater(kiv::IComponent* component, const kiv::data::Variant* value) {
    return value != nullptr && RunLaterManager::instance().add(component, *value);
}

int kiv_runlater_add(kiv::IComponent* component, const kiv::data::Variant* value) {
    return add_runlater(component, value) ? 1 : 0;
}

bool add_timer_runlater(int milliseconds, kiv::IComponent* component,
                        const kiv::data::Variant* value) {
    kiv::TimerRunLaterCallback schedule = RunLaterManager::instance().timerCallback();
    if (schedule == nullptr || milliseconds == 0 || component == nullptr) return false;
    return schedule(milliseconds, component, value);
}

bool add_persistent_timer_runlater(int period, kiv::IComponent* component,
                                   const kiv::data::Variant* value) {
    kiv::TimerRunLaterCallback schedule = RunLaterManager::instance().persistentTimerCallback();
    if (schedule == nullptr || period == 0 || component == nullptr) return false;
    return schedule(period, component, value);
}

void remove_persistent_timer_runlater(const void* component) {
    kiv::RemoveTimerRunLaterCallback remove = RunLaterManager::instance().removeTimerCallback();
    if (remove != nullptr && component != nullptr) remove(component);
}
