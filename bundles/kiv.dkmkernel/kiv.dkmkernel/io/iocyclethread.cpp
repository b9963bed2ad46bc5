/*
 * Runs the given cycle function on its own thread, once at the start and then once per wake-up,
 * with a mutex and condition variable guarding the running and triggered flags.
 */
#include "kiv.dkmkernel/io/iocyclethread.h"

#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel::io {

namespace {
constexpr const char* kCycleUnit = "IoReadThread";
}

CycleThread::CycleThread(std::function<void(int64_t)> cycle) : cycle_(std::move(cycle)) {}

CycleThread::~CycleThread() {
    stop();
}

void CycleThread::start() {
    std::lock_guard<std::mutex> hold(mutex_);
    running_ = true;
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
}

void CycleThread::stop() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        running_ = false;
        wake_.notify_all();
    }
    // Joined with the mutex released, because run must take it again to see that running_ is
    // false.
    if (thread_.joinable()) {
        thread_.join();
        thread_ = std::thread();
    }
    triggerTime_ = 0;
}

void CycleThread::trigger(int64_t time) {
    triggerTime_ = time;
    std::lock_guard<std::mutex> hold(mutex_);
    triggered_ = true;
    wake_.notify_all();
}

void CycleThread::run() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (running_) {
        hold.unlock();
        // Runs unlocked, so trigger and stop do not wait for a slow cycle.
        runGuarded(kCycleUnit, __LINE__, [this] { cycle_(triggerTime_.load()); });
        hold.lock();
        triggered_ = false;  // triggers during the cycle pass
        wake_.wait(hold, [this] { return triggered_ || !running_; });
    }
}

}  // namespace kiv::dkmkernel::io
