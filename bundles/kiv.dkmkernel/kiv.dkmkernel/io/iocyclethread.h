#pragma once
// The read thread and the write thread of an I/O control: each runs one cycle per trigger of
// the work thread, with the trigger's time, and waits for the next. A trigger that comes while
// a cycle runs is not kept, so a slow cycle lowers the rate instead of building a backlog.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace kiv::dkmkernel::io {

class CycleThread {
public:
    explicit CycleThread(std::function<void(int64_t)> cycle);
    ~CycleThread();
    CycleThread(const CycleThread&) = delete;
    CycleThread& operator=(const CycleThread&) = delete;

    // Creates the thread when none exists; its first cycle runs at once.
    void start();
    // Ends and joins the thread (never from the thread itself); the trigger time becomes 0.
    void stop();
    // Wakes the thread for one cycle at `time`.
    void trigger(int64_t time);
    bool isStarted() const { return thread_.joinable(); }

private:
    void run();

    std::function<void(int64_t)> cycle_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    bool triggered_ = false;
    std::atomic<int64_t> triggerTime_{0};
    std::thread thread_;
};

}  // namespace kiv::dkmkernel::io
