#pragma once
// A run-later host for tests: installs a callback that counts its calls and wakes the owner
// thread, which serves the queue while it waits.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "kiv/tasks/runlater.h"

namespace kivtest {

// Installs a run-later host callback that counts its calls and wakes a waiting owner thread;
// restores the host callbacks found before when the scope ends.
class RunLaterHost {
public:
    RunLaterHost() {
        auto& manager = kiv::RunLaterManager::instance();
        saved_ = {manager.callback(), manager.timerCallback(), manager.persistentTimerCallback(),
                  manager.removeTimerCallback()};
        {
            std::lock_guard<std::mutex> hold(activeMutex_);
            active_ = this;
        }
        kiv_runlater_set_callback(&RunLaterHost::wake);
    }
    ~RunLaterHost() {
        kiv_runlater_run();
        kiv_runlater_set_callback(saved_.wake);
        kiv_timer_runlater_set_callback(saved_.timer);
        kiv_persistent_timer_runlater_set_callback(saved_.persistent);
        kiv_persistent_timer_runlater_remove_callback(saved_.remove);
        std::lock_guard<std::mutex> hold(activeMutex_);
        active_ = nullptr;
    }

    int wakeCount() const { return wakes_; }

    // Runs the queue on this thread each time the host is woken, until `done` holds (10 s at
    // most).
    bool serveUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            std::unique_lock<std::mutex> hold(mutex_);
            if (!woken_ && !wakeSignal_.wait_until(hold, deadline, [&] { return woken_; })) {
                return done();
            }
            woken_ = false;
            hold.unlock();
            kiv_runlater_run();
        }
        return true;
    }

private:
    struct Callbacks {
        kiv::RunLaterCallback wake;
        kiv::TimerRunLaterCallback timer;
        kiv::TimerRunLaterCallback persistent;
        kiv::RemoveTimerRunLaterCallback remove;
    };

    // A producer may still call the callback it read while the host ends: the host is looked
    // up and woken under the lock its destructor takes.
    static void wake() {
        std::lock_guard<std::mutex> guard(activeMutex_);
        RunLaterHost* host = active_;
        if (host == nullptr) return;
        ++host->wakes_;
        std::lock_guard<std::mutex> hold(host->mutex_);
        host->woken_ = true;
        host->wakeSignal_.notify_all();
    }

    static inline std::mutex activeMutex_;
    static inline RunLaterHost* active_ = nullptr;
    Callbacks saved_{};
    std::atomic<int> wakes_{0};
    std::mutex mutex_;
    std::condition_variable wakeSignal_;
    bool woken_ = false;
};

}  // namespace kivtest
