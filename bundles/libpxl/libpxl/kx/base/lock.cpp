/*
 * Implements an event that threads block on, using a mutex, a condition variable and counters in a
 * State that events of one name share. setReady leaves a lasting flag, while pulse hands out a
 * limited number of releases to threads already blocked and leaves the flag down. waitForEvent
 * consumes either one through a single predicate, evaluated under the state's mutex. A
 * process-wide registry holds the named states weakly, so a state lives only as long as something
 * else uses it.
 */
#include "kx/base/lock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>

namespace kx {

// The shared state of one event and its waiters.
struct WaitEvent::State {
    explicit State(bool autoReset) : autoReset(autoReset) {}

    const bool autoReset;
    std::mutex mutex;
    std::condition_variable changed;
    bool set = false;
    int waiters = 0;
    uint64_t pulses = 0;    // number of pulses so far
    int pulseReleases = 0;  // waiters the last pulse may still release
};

namespace {

// Events by name: named events are shared inside the process only.
struct NamedEvents {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<WaitEvent::State>> byName;
};

NamedEvents& namedEvents() {
    // Never deleted, so a static WaitEvent destroyed at program exit can still lock the registry.
    static NamedEvents* events = new NamedEvents;
    return *events;
}

}  // namespace

WaitEvent::WaitEvent(const std::string& name, bool autoReset) {
    if (name.empty()) {
        state_ = std::make_shared<State>(autoReset);
        return;
    }
    NamedEvents& events = namedEvents();
    std::lock_guard<std::mutex> guard(events.mutex);
    std::weak_ptr<State>& slot = events.byName[name];
    state_ = slot.lock();
    if (!state_) {
        state_ = std::make_shared<State>(autoReset);
        slot = state_;
    }
}

WaitEvent::~WaitEvent() {
    // Dropped before the sweep: if this was the last owner, the entry has expired and is erased
    // below.
    state_.reset();
    NamedEvents& events = namedEvents();
    std::lock_guard<std::mutex> guard(events.mutex);
    for (auto it = events.byName.begin(); it != events.byName.end();) {
        if (it->second.expired())
            it = events.byName.erase(it);
        else
            ++it;
    }
}

void WaitEvent::setReady(bool ready) {
    std::lock_guard<std::mutex> guard(state_->mutex);
    state_->set = ready;
    if (ready) {
        if (state_->autoReset)
            state_->changed.notify_one();
        else
            state_->changed.notify_all();
    }
}

void WaitEvent::pulse() {
    std::lock_guard<std::mutex> guard(state_->mutex);
    state_->set = false;
    if (state_->waiters == 0) return;
    ++state_->pulses;
    state_->pulseReleases = state_->autoReset ? 1 : state_->waiters;
    // Wakes all waiters even for an auto-reset event; whichever runs the predicate first takes the
    // single release and the others sleep on.
    state_->changed.notify_all();
}

bool WaitEvent::waitForEvent(int timeoutMs) {
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    // A thread that arrives after a pulse sees equal counts, so it can't take a release meant for
    // earlier waiters.
    const uint64_t pulsesBefore = s.pulses;
    auto released = [&] {
        if (s.set) {
            if (s.autoReset) s.set = false;
            return true;
        }
        if (s.pulses != pulsesBefore && s.pulseReleases > 0) {
            --s.pulseReleases;
            return true;
        }
        return false;
    };
    if (released()) return true;
    if (timeoutMs == 0) return false;
    ++s.waiters;
    bool ok;
    if (timeoutMs < 0) {
        s.changed.wait(lock, released);
        ok = true;
    } else {
        ok = s.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), released);
    }
    --s.waiters;
    return ok;
}

}  // namespace kx
