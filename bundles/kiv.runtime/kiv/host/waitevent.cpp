#include "kiv/host/waitevent.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>

namespace kiv {

struct WaitEvent::State {
    explicit State(bool autoResetEvent) : autoReset(autoResetEvent) {}

    // Under `mutex`: true (and the release consumed) when a waiter that began waiting at
    // pulse count `start` may return.
    bool takeRelease(uint64_t start) {
        if (signalled) {
            if (autoReset) signalled = false;
            return true;
        }
        if (!autoReset) return lastManualPulse > start;
        for (auto it = pendingPulses.begin(); it != pendingPulses.end(); ++it) {
            if (*it > start) {
                pendingPulses.erase(it);
                return true;
            }
        }
        return false;
    }

    // Under `mutex`: forgets pulses that no thread still waiting can take.
    void dropStalePulses() {
        if (waiters.empty()) {
            pendingPulses.clear();
            return;
        }
        const uint64_t oldest = *waiters.begin();
        while (!pendingPulses.empty() && pendingPulses.front() <= oldest) {
            pendingPulses.pop_front();
        }
    }

    std::mutex mutex;
    std::condition_variable changed;
    const bool autoReset;
    bool signalled = false;
    uint64_t pulses = 0;                 // pulses that found a waiter
    uint64_t lastManualPulse = 0;        // manual reset: number of the last pulse
    std::deque<uint64_t> pendingPulses;  // auto reset: pulses not yet taken by a waiter
    std::multiset<uint64_t> waiters;     // pulse count at which each current waiter began
};

namespace {

// Events shared by name within the process.
class NamedEvents {
public:
    std::shared_ptr<WaitEvent::State> get(const std::string& name, bool autoReset) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (auto it = events_.begin(); it != events_.end();) {
            it = it->second.expired() ? events_.erase(it) : std::next(it);
        }
        std::weak_ptr<WaitEvent::State>& slot = events_[name];
        std::shared_ptr<WaitEvent::State> state = slot.lock();
        if (!state) {
            state = std::make_shared<WaitEvent::State>(autoReset);
            slot = state;
        }
        return state;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<WaitEvent::State>> events_;
};

NamedEvents& namedEvents() {
    static NamedEvents* events = new NamedEvents;  // outlives every static WaitEvent
    return *events;
}

}  // namespace

WaitEvent::WaitEvent(const std::string& name, bool autoReset)
    : state_(name.empty() ? std::make_shared<State>(autoReset)
                          : namedEvents().get(name, autoReset)) {}

WaitEvent::~WaitEvent() = default;

void WaitEvent::setReady(bool ready) {
    std::lock_guard<std::mutex> guard(state_->mutex);
    state_->signalled = ready;
    if (ready) state_->changed.notify_all();
}

void WaitEvent::pulse() {
    State& s = *state_;
    std::lock_guard<std::mutex> guard(s.mutex);
    s.signalled = false;
    if (s.waiters.empty()) return;
    ++s.pulses;
    if (s.autoReset) {
        s.pendingPulses.push_back(s.pulses);
    } else {
        s.lastManualPulse = s.pulses;
    }
    s.changed.notify_all();
}

bool WaitEvent::waitForEvent(int timeoutMs) {
    State& s = *state_;
    std::unique_lock<std::mutex> lock(s.mutex);
    const uint64_t start = s.pulses;
    auto released = [&s, start] { return s.takeRelease(start); };
    if (released()) return true;
    if (timeoutMs == 0) return false;

    auto self = s.waiters.insert(start);
    bool result = true;
    if (timeoutMs < 0) {
        s.changed.wait(lock, released);
    } else {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        result = s.changed.wait_until(lock, deadline, released);
    }
    s.waiters.erase(self);
    s.dropStalePulses();
    return result;
}

}  // namespace kiv
