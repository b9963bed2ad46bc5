#pragma once
// The state of a waitable event, auto-reset or manual-reset, and the process-wide table that
// shares such states by name.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace kivcommon {

// An auto-reset event releases one waiter per signal and returns to unsignalled by itself; a
// manual-reset event stays signalled until reset. A pulse releases the threads waiting at that
// moment (one for an auto-reset event, all for a manual-reset one) and leaves it unsignalled.
class WaitEventState {
public:
    explicit WaitEventState(bool autoReset) : autoReset_(autoReset) {}
    WaitEventState(const WaitEventState&) = delete;
    WaitEventState& operator=(const WaitEventState&) = delete;

    void setReady(bool ready) {
        std::lock_guard<std::mutex> guard(mutex_);
        signalled_ = ready;
        if (ready) changed_.notify_all();
    }

    void pulse() {
        std::lock_guard<std::mutex> guard(mutex_);
        signalled_ = false;
        if (waiters_.empty()) return;
        ++pulses_;
        if (autoReset_) {
            pendingPulses_.push_back(pulses_);
        } else {
            lastManualPulse_ = pulses_;
        }
        changed_.notify_all();
    }

    // Waits up to `timeoutMs` milliseconds (a negative value waits without limit). True when
    // the event released the wait; false when the time-out expired first.
    bool wait(int timeoutMs) {
        std::unique_lock<std::mutex> lock(mutex_);
        const uint64_t start = pulses_;
        auto released = [this, start] { return takeRelease(start); };
        if (released()) return true;
        if (timeoutMs == 0) return false;

        auto self = waiters_.insert(start);
        bool result = true;
        if (timeoutMs < 0) {
            changed_.wait(lock, released);
        } else {
            const auto deadline =
                std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
            result = changed_.wait_until(lock, deadline, released);
        }
        waiters_.erase(self);
        dropStalePulses();
        return result;
    }

private:
    // Under `mutex_`: true (and the release consumed) when a waiter that began waiting at pulse
    // count `start` may return.
    bool takeRelease(uint64_t start) {
        if (signalled_) {
            if (autoReset_) signalled_ = false;
            return true;
        }
        if (!autoReset_) return lastManualPulse_ > start;
        for (auto it = pendingPulses_.begin(); it != pendingPulses_.end(); ++it) {
            if (*it > start) {
                pendingPulses_.erase(it);
                return true;
            }
        }
        return false;
    }

    // Under `mutex_`: forgets pulses that no thread still waiting can take.
    void dropStalePulses() {
        if (waiters_.empty()) {
            pendingPulses_.clear();
            return;
        }
        const uint64_t oldest = *waiters_.begin();
        while (!pendingPulses_.empty() && pendingPulses_.front() <= oldest) {
            pendingPulses_.pop_front();
        }
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    const bool autoReset_;
    bool signalled_ = false;
    uint64_t pulses_ = 0;                 // pulses that found a waiter
    uint64_t lastManualPulse_ = 0;        // manual reset: number of the last pulse
    std::deque<uint64_t> pendingPulses_;  // auto reset: pulses not yet taken by a waiter
    std::multiset<uint64_t> waiters_;     // pulse count at which each current waiter began
};

// Event states shared by name within one table; the first event of a name decides whether it
// resets itself. A state (a WaitEventState or a class made from it) lives as long as an event
// holds it.
template <typename State>
class NamedWaitEvents {
public:
    std::shared_ptr<State> open(const std::string& name, bool autoReset) {
        std::lock_guard<std::mutex> guard(mutex_);
        for (auto it = states_.begin(); it != states_.end();) {
            it = it->second.expired() ? states_.erase(it) : std::next(it);
        }
        std::weak_ptr<State>& slot = states_[name];
        std::shared_ptr<State> state = slot.lock();
        if (!state) {
            state = std::make_shared<State>(autoReset);
            slot = state;
        }
        return state;
    }

private:
    std::mutex mutex_;
    std::map<std::string, std::weak_ptr<State>> states_;
};

}  // namespace kivcommon
