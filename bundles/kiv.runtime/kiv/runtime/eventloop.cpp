#include "kiv/runtime/eventloop.h"

#include <atomic>
#include <memory>
#include <mutex>

#include "kiv/log/log.h"
#include "kiv/runtime/eventlooptimers.h"
#include "kiv/support/waitevent.h"
#include "kiv/tasks/runlater.h"

namespace kiv {

namespace {

// The process-wide loop state: the wake-up event (manual reset, created signalled, so that a
// loop's first pass runs at once), the stop and running flags, and the timer facility.
struct RuntimeEventLoop {
    WaitEvent wakeEvent{"kiv event loop", false};
    std::atomic<bool> stop{false};
    std::atomic<bool> running{false};
    std::mutex facilityMutex;
    std::unique_ptr<TimerQueueFacility> timers;
    bool tornDown = false;

    RuntimeEventLoop() { wakeEvent.setReady(true); }

    void ensureTimers() {
        std::lock_guard<std::mutex> hold(facilityMutex);
        if (!timers && !tornDown) timers = std::make_unique<TimerQueueFacility>();
    }

    // Library unload: the timers go, and a loop still waiting ends.
    void tearDown() {
        std::unique_ptr<TimerQueueFacility> gone;
        {
            std::lock_guard<std::mutex> hold(facilityMutex);
            tornDown = true;
            gone = std::move(timers);
        }
        gone.reset();
        stop = true;
        wakeEvent.setReady(true);
    }
};

RuntimeEventLoop& eventLoop() {
    static RuntimeEventLoop* loop = new RuntimeEventLoop();
    return *loop;
}

void logEventLoop(const wchar_t* text) {
    logWriteRecord(L"EventLoop", text, 3);
}

void eventLoopWake() {
    eventLoop().wakeEvent.setReady(true);
}

bool addLoopTimer(int delay, IComponent* component, const data::Variant* value, bool persistent) {
    if (delay <= 0) return false;
    RuntimeEventLoop& loop = eventLoop();
    std::lock_guard<std::mutex> hold(loop.facilityMutex);
    if (!loop.timers) return true;
    return loop.timers->add(static_cast<uint32_t>(delay), component, value, persistent);
}

bool eventLoopAddTimer(int delay, IComponent* component, const data::Variant* value) {
    return addLoopTimer(delay, component, value, false);
}

bool eventLoopAddPersistentTimer(int delay, IComponent* component, const data::Variant* value) {
    return addLoopTimer(delay, component, value, true);
}

void eventLoopRemovePersistentTimer(const void* component) {
    RuntimeEventLoop& loop = eventLoop();
    std::lock_guard<std::mutex> hold(loop.facilityMutex);
    if (loop.timers) loop.timers->removePersistent(component);
}

// Creates the loop state while the library loads and tears it down when it unloads.
struct EventLoopLifetime {
    EventLoopLifetime() { eventLoop(); }
    ~EventLoopLifetime() { eventLoop().tearDown(); }
};

const EventLoopLifetime loopLifetime;

}  // namespace

void initEventLoop() {
    logEventLoop(L"initEventLoop");
    kiv_runlater_set_callback(eventLoopWake);
    kiv_timer_runlater_set_callback(eventLoopAddTimer);
    kiv_persistent_timer_runlater_set_callback(eventLoopAddPersistentTimer);
    kiv_persistent_timer_runlater_remove_callback(eventLoopRemovePersistentTimer);
    eventLoop().ensureTimers();
}

void startEventLoop() {
    logEventLoop(L"startEventLoop");
    RuntimeEventLoop& loop = eventLoop();
    bool idle = false;
    if (!loop.running.compare_exchange_strong(idle, true)) return;
    loop.stop = false;
    loop.ensureTimers();
    while (!loop.stop) {
        loop.wakeEvent.waitForEvent(-1);
        loop.wakeEvent.setReady(false);
        if (loop.stop) break;
        kiv_runlater_run();
        // Work queued while this pass ran is handled by the next pass, at once.
        if (RunLaterManager::instance().hasPending()) loop.wakeEvent.setReady(true);
    }
    loop.running = false;
}

void stopEventLoop() {
    logEventLoop(L"stopEventLoop");
    RuntimeEventLoop& loop = eventLoop();
    loop.stop = true;
    loop.wakeEvent.setReady(true);
}

bool isEventLoopRunning() {
    return eventLoop().running;
}

}  // namespace kiv
