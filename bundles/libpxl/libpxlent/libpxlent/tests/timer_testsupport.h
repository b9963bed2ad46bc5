#pragma once
// Helpers of the tests that run the timer thread: a fake clock and event-loop waits.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "kx/base/runmode.h"
#include "kx/timer/timerman.h"

namespace timertest {

// The clock the tests install (kx::setTimerTickSource and the animation's tick source).
inline std::atomic<uint32_t>& fakeTick() {
    static std::atomic<uint32_t> tick{0};
    return tick;
}
inline uint32_t readFakeTick() {
    return fakeTick().load();
}

// Runs the GUI thread's event loop until the condition holds (false after a generous wait).
inline bool processUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 5000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Runs the event loop for a while (to see that nothing arrives).
inline void processFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// A timer manager made on the fake clock, set to `start`, for a test's run (one a start-up left
// running has its next frame due on the real clock); the one found before is made again after.
class OwnTimerManager {
public:
    explicit OwnTimerManager(uint32_t start = 1000) : hadManager_(kx::timerManager() != nullptr) {
        kx::destroyTimerManager();
        fakeTick() = start;
        kx::setTimerTickSource(&readFakeTick);
        kx::createTimerManager();
    }
    ~OwnTimerManager() {
        kx::setRunMode(false);
        kx::destroyTimerManager();
        kx::setTimerTickSource(nullptr);
        if (hadManager_) kx::createTimerManager();
    }
    OwnTimerManager(const OwnTimerManager&) = delete;
    OwnTimerManager& operator=(const OwnTimerManager&) = delete;

private:
    bool hadManager_;
};

}  // namespace timertest
