#include "kx/timer/animateframelistener.h"

#include "kx/timer/timerman.h"

namespace kx {

// Tells a start or stop whether the listener was destroyed by the handler it called; nested
// calls pass the news outwards.
class IAnimateFrameListener::DeletionGuard {
public:
    explicit DeletionGuard(IAnimateFrameListener* listener)
        : listener_(listener), outer_(listener->destroyed_) {
        listener->destroyed_ = &destroyed_;
    }
    ~DeletionGuard() {
        if (destroyed_) {
            if (outer_) *outer_ = true;
        } else {
            listener_->destroyed_ = outer_;
        }
    }
    DeletionGuard(const DeletionGuard&) = delete;
    DeletionGuard& operator=(const DeletionGuard&) = delete;

    bool destroyed() const { return destroyed_; }

private:
    IAnimateFrameListener* listener_;
    bool* outer_;
    bool destroyed_ = false;
};

IAnimateFrameListener::~IAnimateFrameListener() {
    if (destroyed_) *destroyed_ = true;
    if (registered_)
        if (TimerManager* manager = timerManager()) manager->removeAnimateFrameListener(this);
}

void IAnimateFrameListener::start() {
    const bool wasWorking = working_;
    bool working;
    {
        DeletionGuard guard(this);
        working = onStart();
        if (guard.destroyed()) return;
    }
    working_ = working;
    if (!wasWorking && working_ && !registered_) {
        if (TimerManager* manager = timerManager()) {
            manager->addAnimateFrameListener(this);
            registered_ = true;
        }
    }
}

void IAnimateFrameListener::stop() {
    // Also unregisters a listener whose restart was refused while it was registered.
    if (registered_) {
        if (TimerManager* manager = timerManager()) manager->removeAnimateFrameListener(this);
        registered_ = false;
    }
    {
        DeletionGuard guard(this);
        onStop();
        if (guard.destroyed()) return;
    }
    working_ = false;
}

}  // namespace kx
