/*
 * Keeps the timers in two containers that change together under one mutex: a map by id with the
 * call data, and a set of (due, id) pairs whose first element is the next call. The thread sleeps
 * until that time, then releases the mutex for the callback and marks the running id, by which a
 * waiting remove sees the call end.
 */
#include "platform/timerthread.h"

#include <chrono>

namespace kiv::platform {

namespace {

uint64_t nowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::chrono::steady_clock::time_point timePointOf(uint64_t ms) {
    return std::chrono::steady_clock::time_point(std::chrono::milliseconds(ms));
}

}  // namespace

TimerThread::TimerThread() : thread_([this] { loop(); }) {}

TimerThread::~TimerThread() {
    stop();
}

uint64_t TimerThread::add(uint32_t dueMs, uint32_t periodMs, Callback callback, void* context) {
    if (callback == nullptr) return 0;
    std::lock_guard<std::mutex> hold(mutex_);
    if (stopping_) return 0;
    const uint64_t id = nextId_++;
    const uint64_t due = nowMs() + dueMs;
    timers_.emplace(id, Timer{due, periodMs, callback, context});
    // The thread sleeps towards the earliest due time, so it needs waking just when the new timer
    // comes before that.
    const bool first = dueOrder_.empty() || due < dueOrder_.begin()->first;
    dueOrder_.emplace(due, id);
    if (first) wake_.notify_one();
    return id;
}

bool TimerThread::remove(uint64_t id, bool wait) {
    std::unique_lock<std::mutex> hold(mutex_);
    bool known = false;
    auto it = timers_.find(id);
    if (it != timers_.end()) {
        dueOrder_.erase({it->second.due, id});
        timers_.erase(it);
        known = true;
    }
    if (wait && std::this_thread::get_id() != thread_.get_id()) {
        // The timer is already out of both containers, so a periodic one cannot start again during
        // this wait.
        callDone_.wait(hold, [&] { return runningId_ != id; });
    }
    return known;
}

void TimerThread::stop() {
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // After a stop from inside a callback the thread is still joinable, so a later stop goes
        // on to join it.
        if (stopping_ && !thread_.joinable()) return;
        stopping_ = true;
        timers_.clear();
        dueOrder_.clear();
    }
    wake_.notify_all();
    if (thread_.joinable() && std::this_thread::get_id() != thread_.get_id()) thread_.join();
}

void TimerThread::loop() {
    std::unique_lock<std::mutex> hold(mutex_);
    while (!stopping_) {
        if (dueOrder_.empty()) {
            wake_.wait(hold);
            continue;
        }
        const auto [due, id] = *dueOrder_.begin();
        if (nowMs() < due) {
            wake_.wait_until(hold, timePointOf(due));
            continue;
        }
        dueOrder_.erase(dueOrder_.begin());
        auto it = timers_.find(id);
        // A copy, because the callback may remove its own timer while the mutex is free.
        Timer timer = it->second;
        if (timer.period == 0) {
            timers_.erase(it);
        } else {
            // The next call keeps the period's rhythm, without a burst after a late wake-up.
            uint64_t next = due + timer.period;
            const uint64_t now = nowMs();
            // Due 1000, period 100, now 1250: 1100 has passed, so the next call is at 1350.
            if (next <= now) next = now + timer.period;
            it->second.due = next;
            dueOrder_.emplace(next, id);
        }
        runningId_ = id;
        hold.unlock();
        timer.callback(timer.context);
        hold.lock();
        runningId_ = 0;
        callDone_.notify_all();
    }
}

}  // namespace kiv::platform
