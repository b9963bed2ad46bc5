/*
 * Runs a trigger at a fixed pause on its own thread, asking a state callback before each round
 * whether to trigger, sleep or end. One mutex guards the flags and the interval.
 */
#include "kiv.dkmkernel/io/ioworkthread.h"

#include <chrono>

#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel::io {

namespace {
constexpr const char* kWorkUnit = "IoWorkThread";
}

WorkThread::WorkThread(std::function<int()> state, std::function<void()> trigger)
    : state_(std::move(state)), trigger_(std::move(trigger)) {}

WorkThread::~WorkThread() {
    stop();
}

void WorkThread::setInterval(int milliseconds) {
    std::lock_guard<std::mutex> hold(mutex_);
    interval_ = milliseconds;
}

int WorkThread::interval() const {
    std::lock_guard<std::mutex> hold(mutex_);
    return interval_;
}

void WorkThread::start() {
    std::lock_guard<std::mutex> hold(mutex_);
    running_ = true;
    // Changes under the mutex, so a paused thread cannot miss a start between its state query and
    // its wait.
    ++generation_;
    wake_.notify_all();
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void WorkThread::stop() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        running_ = false;
        wake_.notify_all();
    }
    // The lock is released by now; run() needs it to leave its wait, so joining under it would
    // deadlock.
    if (!thread_.joinable()) return;
    thread_.join();
    thread_ = std::thread();
}

void WorkThread::run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (running_) {
        int state = 0;  // a failed query ends the thread
        // Called with the mutex held: the callback must not call start, stop or the interval
        // methods.
        runGuarded(kWorkUnit, __LINE__, [&] { state = state_(); });
        if (state == 1) {
            hold.unlock();
            runGuarded(kWorkUnit, __LINE__, trigger_);
            hold.lock();
            wake_.wait_for(hold, std::chrono::milliseconds(interval_),
                           [this] { return !running_; });
        } else if (state == 2) {
            const unsigned long seen = generation_;
            wake_.wait(hold, [&] { return !running_ || generation_ != seen; });
        } else {
            break;
        }
    }
}

}  // namespace kiv::dkmkernel::io
