#pragma once
// Base of animated objects: while working they receive the timer thread's animation frames.

#include <cstdint>

#include "kivcommon/api.h"

namespace kx {

// An object that takes animation frames while it works; frames come only in run mode.
class KIV_API IAnimateFrameListener {
public:
    IAnimateFrameListener() = default;
    // The timer's registration belongs to this object alone.
    IAnimateFrameListener(const IAnimateFrameListener&) = delete;
    IAnimateFrameListener& operator=(const IAnimateFrameListener&) = delete;
    virtual ~IAnimateFrameListener();

    // Asks onStart; registers with the timer when the listener becomes working.
    void start();
    // Unregisters, tells onStop, and stops working.
    void stop();
    bool working() const { return working_; }

    virtual bool onStart() = 0;
    virtual void onStop() {}
    virtual void onAnimateFrame(uint32_t tick) = 0;

private:
    class DeletionGuard;

    bool working_ = false;
    bool registered_ = false;
    // The flag of the innermost start or stop under way, set when the listener is destroyed
    // inside onStart or onStop.
    bool* destroyed_ = nullptr;
};

}  // namespace kx
