#pragma once
// The library's recursive lock and its wait event.

#include <memory>
#include <mutex>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// A recursive lock: the thread that holds it may enter again and must leave as often.
class Lock {
public:
    Lock() = default;
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

    void enter() const { mutex_.lock(); }
    void leave() const { mutex_.unlock(); }

    // So that std::lock_guard<kx::Lock> works.
    void lock() const { enter(); }
    void unlock() const { leave(); }

private:
    mutable std::recursive_mutex mutex_;
};

// An event threads wait for. Events built with the same non-empty name share one state
// inside the process; the first one decides whether it resets itself.
class KIV_API WaitEvent {
public:
    explicit WaitEvent(const std::string& name = std::string(), bool autoReset = true);
    ~WaitEvent();
    WaitEvent(const WaitEvent&) = delete;
    WaitEvent& operator=(const WaitEvent&) = delete;

    // Sets the event when ready is true, resets it otherwise.
    void setReady(bool ready);
    // Releases the threads waiting right now (one of them for an auto-reset event) and leaves
    // the event reset.
    void pulse();
    // Waits until the event is set or timeoutMs passes (-1: no limit). True when the event was
    // set (an auto-reset event is reset again); false when the time-out passed.
    bool waitForEvent(int timeoutMs);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace kx
