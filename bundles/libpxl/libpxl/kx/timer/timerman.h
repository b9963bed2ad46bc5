#pragma once
// The library's timer thread: timers, coalesced run-later codes and animation frames, all
// delivered on the GUI thread.

#include <QEvent>
#include <QThread>
#include <atomic>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "kivcommon/api.h"
#include "kx/base/lock.h"
#include "kx/source/runlater.h"

namespace kx {

class IAnimateFrameListener;

// Receives the timers it asked for with createTimer.
class ITimerResponse {
public:
    virtual void onTimer(int id) = 0;

protected:
    ~ITimerResponse() = default;
};

// Ticks the manager reads; the library's tick count unless a test installs its own.
using TickSource = uint32_t (*)();
KIV_API void setTimerTickSource(TickSource source);

// True when tick `now` is at or past `due`, also across the 32-bit wrap of the counter.
inline bool tickReached(uint32_t now, uint32_t due) {
    return static_cast<int32_t>(now - due) >= 0;
}

// The one timer thread of the process. It lives on the thread that created it (the GUI thread)
// and only decides what is due; every delivery runs on the GUI thread.
class TimerManager : public QThread {
    Q_OBJECT

public:
    static constexpr int kRunlaterEvent = 2020;

    TimerManager();
    ~TimerManager() override;

    bool createTimer(ITimerResponse* response, int id, int interval, bool singleShot);
    void deleteTimer(ITimerResponse* response, int id);
    bool appendRunlater(IRunlaterResponse* receiver, int code);
    void removeRunlater(IRunlaterResponse* receiver);
    unsigned animateInterval() const;
    void setAnimateInterval(unsigned interval);
    void addAnimateFrameListener(IAnimateFrameListener* listener);
    void removeAnimateFrameListener(IAnimateFrameListener* listener);

signals:
    void signal_timeout();
    void animate_frame_timeout();

protected:
    void run() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void onTimeout();
    void onAnimateFrameTimeout();

private:
    struct Timer {
        int id;
        int interval;
        bool singleShot;
        uint32_t due;
        ITimerResponse* response;
    };
    using RunlaterTable = std::map<IRunlaterResponse*, std::set<int>>;

    void deliverRunlater();
    void pass(uint32_t now);

    Lock timerLock_, firedLock_, runlaterLock_;
    mutable Lock animateLock_;
    std::list<Timer> pending_;                    // timer lock
    std::vector<Timer> fired_;                    // fired lock
    std::vector<Timer> delivering_;               // fired lock; the batch now being delivered
    size_t deliveringIndex_ = 0;                  // fired lock
    RunlaterTable runlater_;                      // run-later lock
    RunlaterTable runlaterDelivering_;            // run-later lock
    bool posted_ = false;                         // run-later lock
    std::set<IAnimateFrameListener*> listeners_;  // animation lock
    uint32_t frameDue_;                           // animation lock
    bool frameInFlight_ = false;                  // animation lock
    unsigned animateInterval_ = 40;               // animation lock
    static constexpr int kSleepMs = 10;
    std::atomic<bool> running_{true};
};

// Free functions; each does nothing (false or 0) while no manager exists. Any thread.
KIV_API bool createTimer(ITimerResponse* response, int id, int interval, bool singleShot);
KIV_API void deleteTimer(ITimerResponse* response, int id);
KIV_API unsigned animateInterval();
KIV_API void setAnimateInterval(unsigned interval);
KIV_API void createTimerManager();
KIV_API void destroyTimerManager();
// The manager, or null before kx::init and after kx::stop.
KIV_API TimerManager* timerManager();

}  // namespace kx
