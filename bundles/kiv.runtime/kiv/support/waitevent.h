#pragma once
// A waitable event, auto-reset or manual-reset, optionally shared by name within the process.

#include <memory>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// An event that threads wait on until another thread signals it. An auto-reset event releases
// one waiter per signal and returns to unsignalled by itself; a manual-reset event stays
// signalled until reset. Events built with the same non-empty name share one state.
class KIV_API WaitEvent {
public:
    explicit WaitEvent(const std::string& name = std::string(), bool autoReset = true);
    ~WaitEvent();
    WaitEvent(const WaitEvent&) = delete;
    WaitEvent& operator=(const WaitEvent&) = delete;

    // True signals the event, false resets it.
    void setReady(bool ready);
    // Releases the threads waiting at this moment (one for an auto-reset event, all for a
    // manual-reset one) and leaves the event unsignalled.
    void pulse();
    // Waits up to `timeoutMs` milliseconds (a negative value waits without limit). True when
    // the event released the wait; false when the time-out expired first.
    bool waitForEvent(int timeoutMs);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace kiv
