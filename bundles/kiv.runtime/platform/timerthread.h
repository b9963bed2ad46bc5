#pragma once
// One thread that calls timer callbacks at their due time, once or periodically.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace kiv::platform {

// Serves every timer of its owner on one thread, in due order. Callbacks run on that thread
// without the timer lock held, so they may add and remove timers.
class TimerThread {
public:
    using Callback = void (*)(void* context);

    TimerThread();
    // Stops the thread; timers not yet due are dropped.
    ~TimerThread();
    TimerThread(const TimerThread&) = delete;
    TimerThread& operator=(const TimerThread&) = delete;

    // Calls `callback(context)` after `dueMs` milliseconds, then every `periodMs` milliseconds
    // when the period is not 0. Answers the timer's id, or 0 when the thread has stopped.
    uint64_t add(uint32_t dueMs, uint32_t periodMs, Callback callback, void* context);
    // Cancels the timer. With `wait`, returns only when no call of it runs any more (from the
    // timer thread itself it never waits). False when the timer was unknown (already fired once
    // or removed).
    bool remove(uint64_t id, bool wait);
    // Ends the thread after the running call; later adds are refused.
    void stop();

private:
    struct Timer {
        uint64_t due;
        uint32_t period;
        Callback callback;
        void* context;
    };

    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable callDone_;
    std::map<uint64_t, Timer> timers_;                  // by id
    std::set<std::pair<uint64_t, uint64_t>> dueOrder_;  // (due, id)
    uint64_t nextId_ = 1;
    uint64_t runningId_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace kiv::platform
