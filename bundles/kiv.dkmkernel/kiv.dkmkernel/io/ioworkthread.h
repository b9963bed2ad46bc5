#pragma once
// The work thread of an I/O control: its clock. While the control runs it triggers both cycles
// and then waits one interval; while paused it waits to be woken.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kiv::dkmkernel::io {

class WorkThread {
public:
    // `state` answers the I/O control's state (1 running, 2 paused, else end); `trigger` is
    // called once per interval while running.
    WorkThread(std::function<int()> state, std::function<void()> trigger);
    ~WorkThread();
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    // Milliseconds between triggers (10 until set).
    void setInterval(int milliseconds);
    int interval() const;
    // Creates the thread, or wakes the existing one (after a resume).
    void start();
    // Ends and joins the thread; an interval's wait is cut short.
    void stop();
    bool isStarted() const { return thread_.joinable(); }

private:
    void run();

    std::function<int()> state_;
    std::function<void()> trigger_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    int interval_ = 10;
    bool running_ = false;
    unsigned long generation_ = 0;  // counts starts, so a resume wakes a paused wait
    std::thread thread_;
};

}  // namespace kiv::dkmkernel::io
