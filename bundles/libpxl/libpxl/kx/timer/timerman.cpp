/*
 * Runs a background thread that wakes about every 10 ms, works out which timers and animation
 * frames are due, and passes them through queued signals to the thread that owns the manager. Due
 * timers move from pending_ through fired_ to delivering_, and handlers are called with none of
 * the manager's locks held, so they may create or delete timers themselves. Run-later codes do not
 * wait for the loop: the first one posts an event, which the object's own event filter turns into
 * a delivery. createTimer, deleteTimer and the run-later hooks reach the single instance through
 * an atomic pointer and do nothing while it is null.
 */
#include "kx/timer/timerman.h"

#include <QCoreApplication>

#include "kx/base/log.h"
#include "kx/base/runmode.h"
#include "kx/base/text.h"
#include "kx/init.h"
#include "kx/timer/animateframelistener.h"

namespace kx {

namespace {

std::atomic<TimerManager*> manager{nullptr};
std::atomic<TickSource> tickSource{nullptr};

// Due ticks and the ticks they are compared with both come from here, so they share one clock;
// without an installed source that is getTickCount.
uint32_t now() {
    TickSource source = tickSource.load();
    return source ? source() : getTickCount();
}

bool queueRunlater(IRunlaterResponse* receiver, int code) {
    TimerManager* current = manager.load();
    return current && current->appendRunlater(receiver, code);
}

void dropRunlater(IRunlaterResponse* receiver) {
    if (TimerManager* current = manager.load()) current->removeRunlater(receiver);
}

}  // namespace

void setTimerTickSource(TickSource source) {
    tickSource = source;
}

TimerManager::TimerManager() : frameDue_(now()) {
    // The object belongs to the constructing thread while run() emits from the new one, so Qt's
    // automatic connections queue both slots onto the constructing thread. They are made before
    // start() so that no early signal is lost.
    connect(this, &TimerManager::signal_timeout, this, &TimerManager::onTimeout);
    connect(this, &TimerManager::animate_frame_timeout, this, &TimerManager::onAnimateFrameTimeout);
    installEventFilter(this);
    start(QThread::InheritPriority);
}

// The order matters: the flag drops first, and the timer lists are cleared only after wait(),
// because a pass still under way can add to fired_ until the thread has ended.
TimerManager::~TimerManager() {
    running_ = false;
    TimerManager* self = this;
    // Clears the pointer only if it still names this object; after destroyTimerManager it is
    // already null.
    manager.compare_exchange_strong(self, nullptr);
    {
        std::lock_guard<Lock> guard(runlaterLock_);
        runlater_.clear();
        runlaterDelivering_.clear();
    }
    // The loop sees the flag within one sleep period; it is never terminated.
    wait();
    {
        std::lock_guard<Lock> guard(timerLock_);
        pending_.clear();
    }
    {
        std::lock_guard<Lock> guard(firedLock_);
        fired_.clear();
        delivering_.clear();
    }
}

bool TimerManager::createTimer(ITimerResponse* response, int id, int interval, bool singleShot) {
    if (!response) return false;
    // Raises zero, negative and very short intervals to the sleep period, the finest step the loop
    // can notice: 3 becomes 10.
    if (interval < kSleepMs) interval = kSleepMs;
    const uint32_t due = now() + static_cast<uint32_t>(interval);
    std::lock_guard<Lock> guard(timerLock_);
    // A response has one pending timer per id. Asking again restarts it from now with the new
    // interval and returns false, so false does not mean that no timer is waiting.
    for (Timer& timer : pending_) {
        if (timer.response == response && timer.id == id) {
            timer.interval = interval;
            timer.due = due;
            return false;
        }
    }
    pending_.push_back(Timer{id, interval, singleShot, due, response});
    return true;
}

// An id of -1 matches every timer of the response. The two locks are taken one after the other,
// never nested.
void TimerManager::deleteTimer(ITimerResponse* response, int id) {
    auto matches = [response, id](const Timer& timer) {
        return timer.response == response && (id == -1 || timer.id == id);
    };
    {
        std::lock_guard<Lock> guard(timerLock_);
        pending_.remove_if(matches);
    }
    std::lock_guard<Lock> guard(firedLock_);
    fired_.erase(std::remove_if(fired_.begin(), fired_.end(), matches), fired_.end());
    // A batch being delivered keeps its shape; entries of the response are silenced.
    for (size_t i = deliveringIndex_; i < delivering_.size(); ++i)
        if (matches(delivering_[i])) delivering_[i].response = nullptr;
}

bool TimerManager::appendRunlater(IRunlaterResponse* receiver, int code) {
    if (!receiver) return false;
    std::lock_guard<Lock> guard(runlaterLock_);
    // Appending 3, 5 and 3 before a delivery leads to one call with {3, 5}; the third append
    // returns false here.
    if (!runlater_[receiver].insert(code).second) return false;
    // One event serves all receivers until deliverRunlater clears posted_. Qt owns the event once
    // it is posted.
    if (!posted_) {
        posted_ = true;
        QCoreApplication::postEvent(this, new QEvent(static_cast<QEvent::Type>(kRunlaterEvent)),
                                    Qt::NormalEventPriority);
    }
    return true;
}

void TimerManager::removeRunlater(IRunlaterResponse* receiver) {
    std::lock_guard<Lock> guard(runlaterLock_);
    runlater_.erase(receiver);
    runlaterDelivering_.erase(receiver);
}

unsigned TimerManager::animateInterval() const {
    std::lock_guard<Lock> guard(animateLock_);
    return animateInterval_;
}

void TimerManager::setAnimateInterval(unsigned interval) {
    // Values outside 1 to 59999 are ignored. A new interval applies when frameDue_ is next
    // computed; a due tick already set does not move.
    if (interval < 1 || interval > 59999) return;
    std::lock_guard<Lock> guard(animateLock_);
    animateInterval_ = interval;
}

void TimerManager::addAnimateFrameListener(IAnimateFrameListener* listener) {
    std::lock_guard<Lock> guard(animateLock_);
    listeners_.insert(listener);
}

void TimerManager::removeAnimateFrameListener(IAnimateFrameListener* listener) {
    std::lock_guard<Lock> guard(animateLock_);
    listeners_.erase(listener);
}

void TimerManager::run() {
    while (running_) {
        QThread::msleep(kSleepMs);
        if (!running_) break;
        pass(now());
    }
}

void TimerManager::pass(uint32_t tick) {
    std::vector<Timer> due;
    bool emitFrame = false;
    {
        std::lock_guard<Lock> timers(timerLock_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (!tickReached(tick, it->due)) {
                ++it;
                continue;
            }
            due.push_back(*it);
            if (it->singleShot) {
                it = pending_.erase(it);
            } else {
                // Counts from this pass, not from the missed due tick, so a late thread causes no
                // burst of catch-up calls. With interval 25, due 100 and tick 108, the next due
                // tick is 133.
                it->due = tick + static_cast<uint32_t>(it->interval);
                ++it;
            }
        }
        std::lock_guard<Lock> animate(animateLock_);
        // At most one frame is outstanding: the flag set below blocks further frames until
        // onAnimateFrameTimeout has finished, so slow handlers cannot pile up queued frames.
        if (!frameInFlight_ && runMode() && tickReached(tick, frameDue_)) {
            if (listeners_.empty()) {
                frameDue_ = tick + animateInterval_;
            } else {
                frameInFlight_ = true;
                emitFrame = true;
            }
        }
    }
    if (emitFrame) emit animate_frame_timeout();
    if (due.empty()) return;
    {
        std::lock_guard<Lock> fired(firedLock_);
        // Appends, since the owning thread may not have collected the earlier timers yet.
        fired_.insert(fired_.end(), due.begin(), due.end());
    }
    emit signal_timeout();
}

void TimerManager::onTimeout() {
    if (!running_) return;
    {
        std::lock_guard<Lock> guard(firedLock_);
        // A delivery still running further up the stack keeps its batch.
        if (deliveringIndex_ < delivering_.size()) return;
        delivering_.clear();
        delivering_.swap(fired_);
        deliveringIndex_ = 0;
    }
    for (;;) {
        Timer timer;
        {
            std::lock_guard<Lock> guard(firedLock_);
            if (deliveringIndex_ >= delivering_.size()) {
                delivering_.clear();
                deliveringIndex_ = 0;
                return;
            }
            // Copies the entry and advances the index before the call. The handler may run an
            // event loop that starts a new batch, and deleteTimer must silence only entries not
            // yet handed out.
            timer = delivering_[deliveringIndex_++];
        }
        if (timer.response) timer.response->onTimer(timer.id);
    }
}

void TimerManager::onAnimateFrameTimeout() {
    std::set<IAnimateFrameListener*> copy;
    {
        std::lock_guard<Lock> guard(animateLock_);
        if (!running_ || !frameInFlight_) return;
        // The handlers below may change listeners_, so the loop walks a copy; a listener added
        // during this frame waits for the next one.
        copy = listeners_;
    }
    const uint32_t tick = now();
    for (IAnimateFrameListener* listener : copy) {
        {
            // A listener removed (or destroyed) during this frame is not called.
            std::lock_guard<Lock> guard(animateLock_);
            if (!listeners_.count(listener)) continue;
        }
        // A registered listener that is no longer working, such as one whose restart was refused,
        // is stopped here, which also unregisters it.
        if (listener->working())
            listener->onAnimateFrame(tick);
        else
            listener->stop();
    }
    std::lock_guard<Lock> guard(animateLock_);
    if (listeners_.size() != copy.size())
        logWrite(
            L"OCX",
            logOrigin(__FILE__, __LINE__) +
                formatWString(L"m_animateFrameListenerSet.size() = %d > %d",
                              static_cast<int>(copy.size()), static_cast<int>(listeners_.size())),
            3, true);
    // The next frame is timed from the end of this one, so at 40 ms a frame that takes 30 ms
    // leaves about 70 ms between starts.
    frameDue_ = now() + animateInterval_;
    frameInFlight_ = false;
}

bool TimerManager::eventFilter(QObject* watched, QEvent* event) {
    if (watched != this || event->type() != kRunlaterEvent)
        return QThread::eventFilter(watched, event);
    // Drops any further run-later events, as the delivery below takes everything queued. A code
    // appended before posted_ is cleared posts no event but is still merged into that delivery.
    QCoreApplication::removePostedEvents(this, kRunlaterEvent);
    deliverRunlater();
    return true;
}

void TimerManager::deliverRunlater() {
    {
        std::lock_guard<Lock> guard(runlaterLock_);
        posted_ = false;
        // Receivers left over from an interrupted delivery go first.
        for (auto& entry : runlater_)
            runlaterDelivering_[entry.first].insert(entry.second.begin(), entry.second.end());
        runlater_.clear();
    }
    for (;;) {
        IRunlaterResponse* receiver = nullptr;
        std::set<int> codes;
        {
            // Looks up the first entry afresh each round and erases it before the call, because a
            // handler may remove other receivers or start a nested delivery that empties the
            // table.
            std::lock_guard<Lock> guard(runlaterLock_);
            if (runlaterDelivering_.empty()) return;
            auto first = runlaterDelivering_.begin();
            receiver = first->first;
            codes.swap(first->second);
            runlaterDelivering_.erase(first);
        }
        receiver->onRunlater(codes);
    }
}

bool createTimer(ITimerResponse* response, int id, int interval, bool singleShot) {
    TimerManager* current = manager.load();
    return current && current->createTimer(response, id, interval, singleShot);
}

void deleteTimer(ITimerResponse* response, int id) {
    if (TimerManager* current = manager.load()) current->deleteTimer(response, id);
}

unsigned animateInterval() {
    TimerManager* current = manager.load();
    return current ? current->animateInterval() : 0;
}

void setAnimateInterval(unsigned interval) {
    if (TimerManager* current = manager.load()) current->setAnimateInterval(interval);
}

// Call on the GUI thread, since the manager delivers on the thread that creates it. A second call
// changes nothing while a manager exists.
void createTimerManager() {
    if (manager.load()) return;
    manager = new TimerManager;
    runlaterQueue().append = &queueRunlater;
    runlaterQueue().remove = &dropRunlater;
}

void destroyTimerManager() {
    // Taking the pointer out first makes the free functions see no manager while the old one shuts
    // down. The queue entries are then reset, and the delete blocks until the thread has ended.
    TimerManager* current = manager.exchange(nullptr);
    if (!current) return;
    runlaterQueue() = RunlaterQueue();
    delete current;
}

TimerManager* timerManager() {
    return manager.load();
}

}  // namespace kx
