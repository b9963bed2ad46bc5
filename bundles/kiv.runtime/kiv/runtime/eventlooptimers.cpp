#include "kiv/runtime/eventlooptimers.h"

#include "kiv/component/eventslotweakhandle.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv {

// One scheduled timer: its target, the value it queues and the timer thread's id for it.
struct TimerQueueFacility::Entry {
    TimerQueueFacility* facility = nullptr;
    ComponentWeakHandle target;
    data::Variant value;
    uint64_t timer = 0;
    bool persistent = false;
};

TimerQueueFacility::~TimerQueueFacility() {
    thread_.stop();
    ScopedLock hold(lock_);
    for (auto& item : persistent_) delete item.second;
    persistent_.clear();
    for (Entry* entry : oneShots_) delete entry;
    oneShots_.clear();
}

bool TimerQueueFacility::add(uint32_t delayMs, IComponent* component, const data::Variant* value,
                             bool persistent) {
    auto* entry = new Entry();
    entry->facility = this;
    entry->target.assign(component);
    if (value != nullptr) entry->value = *value;
    entry->persistent = persistent;

    ScopedLock hold(lock_);
    if (persistent) removePersistent(component);
    entry->timer = thread_.add(delayMs, persistent ? delayMs : 0, onExpire, entry);
    if (entry->timer == 0) {
        delete entry;
        return false;
    }
    if (persistent) {
        persistent_[component] = entry;
    } else {
        oneShots_.insert(entry);
    }
    return true;
}

void TimerQueueFacility::removePersistent(const void* component) {
    ScopedLock hold(lock_);
    auto it = persistent_.find(component);
    if (it == persistent_.end()) return;
    Entry* entry = it->second;
    persistent_.erase(it);
    // No call of the timer runs once this returns, so the entry can go.
    thread_.remove(entry->timer, true);
    delete entry;
}

bool TimerQueueFacility::hasPersistent(const void* component) const {
    ScopedLock hold(lock_);
    return persistent_.count(component) != 0;
}

// Runs on the timer thread. A one-shot entry belongs to its own call and goes with it.
void TimerQueueFacility::onExpire(void* context) {
    auto* entry = static_cast<Entry*>(context);
    if (ComponentWeakRef* ref = entry->target.ref()) {
        RunLaterManager::instance().addHeld(ref, entry->value);
    }
    if (entry->persistent) return;
    TimerQueueFacility* facility = entry->facility;
    {
        ScopedLock hold(facility->lock_);
        facility->oneShots_.erase(entry);
    }
    delete entry;
}

}  // namespace kiv
