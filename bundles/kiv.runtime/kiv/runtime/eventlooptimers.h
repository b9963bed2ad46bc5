#pragma once
// The timers behind the event loop's timed run-later items.

#include <cstdint>
#include <map>
#include <set>

#include "kiv/support/lock.h"
#include "platform/timerthread.h"

namespace kiv {

class IComponent;
namespace data {
class Variant;
}  // namespace data

// Queues a copy of a value for a component through the run-later queue after a delay, once or
// every period, on one timer thread. A component has at most one persistent timer; a new one
// replaces it. An expiry for a component that is gone queues nothing.
class TimerQueueFacility {
public:
    TimerQueueFacility() = default;
    // Stops the timer thread and frees every entry.
    ~TimerQueueFacility();
    TimerQueueFacility(const TimerQueueFacility&) = delete;
    TimerQueueFacility& operator=(const TimerQueueFacility&) = delete;

    // True when the timer was scheduled. `value` may be null (an invalid value is queued).
    bool add(uint32_t delayMs, IComponent* component, const data::Variant* value, bool persistent);
    // Cancels the component's persistent timer, waiting for a call of it that is running.
    void removePersistent(const void* component);
    bool hasPersistent(const void* component) const;

    struct Entry;

private:
    static void onExpire(void* context);

    Lock lock_;
    std::map<const void*, Entry*> persistent_;
    std::set<Entry*> oneShots_;
    platform::TimerThread thread_;
};

}  // namespace kiv
