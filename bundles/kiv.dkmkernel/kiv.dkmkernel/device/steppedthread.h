#pragma once
// A worker thread that calls its step once per period until stopped. The wait between two steps
// goes through a StepWaiter, which tests replace to drive the steps by hand.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kiv::dkmkernel {

class StepWaiter {
public:
    virtual ~StepWaiter() = default;
    // Waits `ms` milliseconds on `wake`, or less once `stopping` holds (checked under `lock`).
    virtual void wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, int ms,
                      const std::function<bool()>& stopping);

    // Waits on the steady clock.
    static StepWaiter& system();
};

class SteppedThread {
public:
    explicit SteppedThread(StepWaiter& waiter = StepWaiter::system()) : waiter_(waiter) {}
    ~SteppedThread() { stop(); }
    SteppedThread(const SteppedThread&) = delete;
    SteppedThread& operator=(const SteppedThread&) = delete;

    // Starts the thread, which calls `step` with 1, 2, ... and waits `periodMs` after each;
    // false when it already runs.
    bool start(int periodMs, std::function<void(int)> step);
    // Ends the wait at once and joins the thread (never from the step itself).
    void stop();
    bool isRunning() const;

private:
    void run(int periodMs, const std::function<void(int)>& step);

    StepWaiter& waiter_;
    std::mutex threadLock_;  // start and stop
    std::thread thread_;
    mutable std::mutex stateLock_;
    std::condition_variable wake_;
    bool running_ = false;
};

}  // namespace kiv::dkmkernel
