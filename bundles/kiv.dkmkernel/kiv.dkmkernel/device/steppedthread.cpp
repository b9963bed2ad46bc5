/*
 * Runs a step repeatedly on a worker thread until told to stop. start sets the running flag and
 * launches run, which calls the step and then waits on the condition variable; stop clears the
 * flag, wakes the wait and joins. threadLock_ serialises start and stop, while stateLock_ guards
 * the flag, so the worker can still read it while stop is joining.
 */
#include "kiv.dkmkernel/device/steppedthread.h"

#include <chrono>

#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

void StepWaiter::wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, int ms,
                      const std::function<bool()>& stopping) {
    wake.wait_for(lock, std::chrono::milliseconds(ms), stopping);
}

StepWaiter& StepWaiter::system() {
    static StepWaiter waiter;
    return waiter;
}

bool SteppedThread::start(int periodMs, std::function<void(int)> step) {
    std::lock_guard<std::mutex> hold(threadLock_);
    // The thread stays joinable until stop joins it, after which start works again.
    if (thread_.joinable()) return false;
    {
        std::lock_guard<std::mutex> state(stateLock_);
        running_ = true;
    }
    thread_ = std::thread([this, periodMs, step = std::move(step)] { run(periodMs, step); });
    return true;
}

void SteppedThread::stop() {
    std::lock_guard<std::mutex> hold(threadLock_);
    {
        // Flag and wake-up change under the lock the wait checks it with, so the wake-up cannot be
        // missed.
        std::lock_guard<std::mutex> state(stateLock_);
        running_ = false;
        wake_.notify_all();
    }
    if (thread_.joinable()) thread_.join();
    thread_ = std::thread();
}

bool SteppedThread::isRunning() const {
    std::lock_guard<std::mutex> state(stateLock_);
    return running_;
}

void SteppedThread::run(int periodMs, const std::function<void(int)>& step) {
    int count = 0;
    std::unique_lock<std::mutex> state(stateLock_);
    while (running_) {
        state.unlock();
        ++count;
        // Called unlocked, so a long step does not block isRunning.
        runGuarded("SteppedThread", __LINE__, [&] { step(count); });
        state.lock();
        if (!running_) break;
        waiter_.wait(state, wake_, periodMs, [this] { return !running_; });
    }
}

}  // namespace kiv::dkmkernel
