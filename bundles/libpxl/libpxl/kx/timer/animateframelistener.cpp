#include "kx/timer/animateframelistener.h"

#include "kx/timer/timerman.h"

namespace kx {

IAnimateFrameListener::~IAnimateFrameListener() {
    if (registered_)
        if (TimerManager* manager = timerManager()) manager->removeAnimateFrameListener(this);
}

void IAnimateFrameListener::start() {
    const bool wasWorking = working_;
    working_ = onStart();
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
    onStop();
    working_ = false;
}

}  // namespace kx
