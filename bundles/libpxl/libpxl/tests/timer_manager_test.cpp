// The timer thread: run-later coalescing, timers across the tick wrap, animation frames.

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "kx/base/encoding.h"
#include "kx/base/runmode.h"
#include "kx/timer/animateframelistener.h"
#include "kx/timer/timerman.h"
#include "log_testsupport.h"

namespace {

// Atomic because the test thread sets it while the timer thread reads it. Time in these tests
// moves only when a test assigns a new value.
std::atomic<uint32_t> fakeTick{0};
uint32_t readFakeTick() {
    return fakeTick.load();
}

// A Qt application and a timer manager reading the fake clock.
class TimerManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt allows one application object per process, so an existing one is reused and app_ then
        // stays empty.
        if (!QCoreApplication::instance()) app_ = std::make_unique<QCoreApplication>(argc_, argv_);
        fakeTick = 1000;
        // A manager another test left running was made on the real clock: start one on the fake.
        kx::destroyTimerManager();
        kx::setTimerTickSource(&readFakeTick);
        kx::createTimerManager();
        ASSERT_NE(kx::timerManager(), nullptr);
    }
    // The manager goes before the tick source is restored, so its thread does not see the clock
    // jump from fake to real.
    void TearDown() override {
        kx::setRunMode(false);
        kx::destroyTimerManager();
        kx::setTimerTickSource(nullptr);
    }

    // Runs the GUI thread's event loop until the condition holds (false after a generous wait).
    static bool processUntil(const std::function<bool()>& done) {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > 5000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return true;
    }
    // Used to show that something does not happen: events get real time to arrive while the fake
    // tick stands still.
    static void processFor(int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

private:
    int argc_ = 1;
    // Qt keeps references to argc and argv, so these members are declared before app_ and
    // therefore destroyed after it. The array holds nine characters plus the terminator.
    char name_[10] = "pxl_tests";
    char* argv_[1] = {name_};
    std::unique_ptr<QCoreApplication> app_;
};

class RecordingReceiver : public kx::IRunlaterResponse {
public:
    // Withdraws waiting codes, so a receiver can be destroyed at any point, even in the middle of
    // a delivery.
    ~RecordingReceiver() { kx::removeRunlater(this); }
    void onRunlater(const std::set<int>& codes) override {
        // Stored before the hook runs, so onCall sees the current call already counted.
        calls.push_back(codes);
        if (onCall) onCall();
    }
    std::vector<std::set<int>> calls;
    std::function<void()> onCall;
};

class RecordingTimer : public kx::ITimerResponse {
public:
    void onTimer(int id) override {
        fired.push_back(id);
        if (onFire) onFire(id);
    }
    std::vector<int> fired;
    std::function<void(int)> onFire;
};

class CountingListener : public kx::IAnimateFrameListener {
public:
    ~CountingListener() override = default;
    bool onStart() override { return true; }
    void onAnimateFrame(uint32_t) override {
        ++frames;
        // Stops from within its own frame, which changes the set of listeners while frames are
        // being handed out.
        if (stopInFrame) stop();
    }
    int frames = 0;
    bool stopInFrame = false;
};

// A listener that its own start or stop handler destroys, as a signal's handler may.
class SelfDestroyingListener : public kx::IAnimateFrameListener {
public:
    explicit SelfDestroyingListener(bool inStart, int* destroyed)
        : inStart_(inStart), destroyed_(destroyed) {}
    // The counter lives outside the object, so it can still be read after the deletion, and a
    // double deletion would show as 2.
    ~SelfDestroyingListener() override { ++*destroyed_; }
    bool onStart() override {
        // No member is touched after this, so returning a constant is still valid; the caller must
        // not use the listener again either.
        if (inStart_) delete this;
        return true;
    }
    void onStop() override {
        if (!inStart_) delete this;
    }
    void onAnimateFrame(uint32_t) override {}

private:
    bool inStart_;
    int* destroyed_;
};

TEST_F(TimerManagerTest, AListenerMayBeDestroyedInsideItsStartOrStop) {
    for (bool inStart : {true, false}) {
        int destroyed = 0;
        auto* listener = new SelfDestroyingListener(inStart, &destroyed);
        listener->start();
        // With inStart true the listener is already gone here and the pointer dangles, so only the
        // other case may use it.
        if (!inStart) {
            EXPECT_TRUE(listener->working());
            listener->stop();
        }
        EXPECT_EQ(destroyed, 1) << inStart;
        processFor(20);  // no frame reaches the destroyed listener
    }
}

TEST_F(TimerManagerTest, RunlaterCodesAreCoalescedPerReceiverAndSorted) {
    RecordingReceiver view, model;
    EXPECT_TRUE(kx::appendRunlater(&view, 3));
    // A false result means the code was already waiting and was merged. Nothing is delivered until
    // the event loop runs below, so four repeats of code 3 still give one call.
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(kx::appendRunlater(&view, 3));
    for (int code : {5, 0, 2}) EXPECT_TRUE(kx::appendRunlater(&model, code));
    ASSERT_TRUE(processUntil([&] { return !view.calls.empty() && !model.calls.empty(); }));
    // Leaves time for a second, unwanted call to show up before the counts are checked.
    processFor(30);
    ASSERT_EQ(view.calls.size(), 1u);
    EXPECT_EQ(view.calls[0], std::set<int>{3});
    ASSERT_EQ(model.calls.size(), 1u);
    EXPECT_EQ(model.calls[0], (std::set<int>{0, 2, 5}));
}

TEST_F(TimerManagerTest, CodeQueuedDuringDeliveryComesInALaterCall) {
    RecordingReceiver view;
    view.onCall = [&] {
        // Queues again only in the first call, otherwise delivery would go on without end. The
        // append returns true because code 1 left the waiting set before the call was made.
        if (view.calls.size() == 1) {
            EXPECT_TRUE(kx::appendRunlater(&view, 1));
        }
    };
    kx::appendRunlater(&view, 1);
    ASSERT_TRUE(processUntil([&] { return view.calls.size() == 2; }));
    EXPECT_EQ(view.calls[1], std::set<int>{1});
}

TEST_F(TimerManagerTest, ReceiverRemovedDuringABatchIsNotCalled) {
    auto first = std::make_unique<RecordingReceiver>();
    auto second = std::make_unique<RecordingReceiver>();
    // Receivers of one batch are expected in address order, so the one at the lower address gets
    // the hook that destroys the other before its turn.
    RecordingReceiver* early = first.get() < second.get() ? first.get() : second.get();
    std::unique_ptr<RecordingReceiver>& late = early == first.get() ? second : first;
    bool called = false;
    early->onCall = [&] {
        called = true;
        late.reset();  // its destructor removes its codes
    };
    kx::appendRunlater(first.get(), 1);
    kx::appendRunlater(second.get(), 1);
    ASSERT_TRUE(processUntil([&] { return called; }));
    processFor(30);  // a freed receiver would be called here (and trip the sanitizer)
    EXPECT_EQ(late, nullptr);
}

// The sums wrap at 32 bits: 0xFFFFFFF0 + 50 gives 0x22. At tick 0xFFFFFFFF the first timer is 5 ms
// overdue and the second still has 35 ms to go, although 0x22 is the smaller number. At 0x30 the
// second is 14 ms overdue.
TEST_F(TimerManagerTest, TimersFireAcrossTheTickWrap) {
    fakeTick = 0xFFFFFFF0u;
    RecordingTimer before, after;
    EXPECT_TRUE(kx::createTimer(&before, 1, 10, true));  // due 0xFFFFFFFA
    EXPECT_TRUE(kx::createTimer(&after, 2, 50, true));   // due 0x22, past the wrap
    fakeTick = 0xFFFFFFFFu;
    ASSERT_TRUE(processUntil([&] { return !before.fired.empty(); }));
    EXPECT_TRUE(after.fired.empty()) << "a due tick past the wrap must not read as reached";
    fakeTick = 0x30u;
    ASSERT_TRUE(processUntil([&] { return !after.fired.empty(); }));
    // Both timers were created to fire once; a repeating 10 ms timer would have been due again by
    // tick 0x30.
    processFor(40);
    EXPECT_EQ(before.fired, std::vector<int>{1});
    EXPECT_EQ(after.fired, std::vector<int>{2});
}

TEST_F(TimerManagerTest, RecreatingATimerChangesItsIntervalAndKeepsItsKind) {
    RecordingTimer response;
    EXPECT_TRUE(kx::createTimer(&response, 7, 5, false));
    // False means the timer already existed. Its interval becomes 100 ms, while the request to
    // fire only once is ignored, as the second firing at tick 1200 shows.
    EXPECT_FALSE(kx::createTimer(&response, 7, 100, true));
    fakeTick = 1000 + 50;  // past the raised 10 ms, short of the new 100 ms
    processFor(40);
    EXPECT_TRUE(response.fired.empty());
    fakeTick = 1000 + 100;
    ASSERT_TRUE(processUntil([&] { return response.fired.size() == 1; }));
    fakeTick = 1000 + 200;  // still periodic
    ASSERT_TRUE(processUntil([&] { return response.fired.size() == 2; }));
}

TEST_F(TimerManagerTest, DeletingAllTimersOfAResponseAlsoDropsFiredCopies) {
    RecordingTimer a, b;
    kx::createTimer(&a, 1, 10, false);
    kx::createTimer(&a, 2, 10, false);
    kx::createTimer(&b, 1, 10, false);
    // a's timers are deleted from inside b's delivery, while a's copies may still wait.
    b.onFire = [&](int) { kx::deleteTimer(&a, -1); };
    // All three timers were due at 1010, so they fire together, in an order the test does not
    // assume.
    fakeTick = 2000;
    ASSERT_TRUE(processUntil([&] { return !b.fired.empty(); }));
    // May be 0, 1 or 2 depending on how many deliveries to a came before b's. What counts is that
    // the number no longer grows once b has deleted them.
    const size_t firedBefore = a.fired.size();
    fakeTick = 3000;
    ASSERT_TRUE(processUntil([&] { return b.fired.size() >= 2; }));
    EXPECT_EQ(a.fired.size(), firedBefore);
}

// Both bounds are checked from outside and the upper one from inside: 0 and 60000 leave the
// starting value of 40 in place, 59999 is taken.
TEST_F(TimerManagerTest, AnimationIntervalAcceptsOneToJustBelowAMinute) {
    EXPECT_EQ(kx::animateInterval(), 40u);
    for (unsigned rejected : {0u, 60000u}) {
        kx::setAnimateInterval(rejected);
        EXPECT_EQ(kx::animateInterval(), 40u);
    }
    kx::setAnimateInterval(59999);
    EXPECT_EQ(kx::animateInterval(), 59999u);
}

TEST_F(TimerManagerTest, FramesComeOnlyInRunModeAndStopWithTheListener) {
    CountingListener listener;
    listener.start();
    ASSERT_TRUE(listener.working());
    // Far past the first due frame, so run mode is the only thing holding frames back.
    fakeTick = 5000;
    processFor(60);
    EXPECT_EQ(listener.frames, 0);

    kx::setRunMode(true);
    ASSERT_TRUE(processUntil([&] { return listener.frames == 1; }));
    // Exactly one default interval of 40 ms after the previous frame, enough for one more.
    fakeTick = 5000 + 40;
    ASSERT_TRUE(processUntil([&] { return listener.frames == 2; }));

    listener.stopInFrame = true;
    fakeTick = 5000 + 80;
    ASSERT_TRUE(processUntil([&] { return listener.frames == 3; }));
    EXPECT_FALSE(listener.working());
    // Eight intervals after the last frame, so a listener still registered would be called.
    fakeTick = 5000 + 400;
    processFor(60);
    EXPECT_EQ(listener.frames, 3);
}

TEST_F(TimerManagerTest, ListenerDestroyedDuringAFrameIsNotCalled) {
    kx::setRunMode(true);
    auto a = std::make_unique<CountingListener>();
    auto b = std::make_unique<CountingListener>();
    a->start();
    b->start();
    // Whichever comes first destroys the other.
    struct Killer : CountingListener {
        // Points to the test's own unique_ptr, so the reset both destroys the listener and leaves
        // the test's variable null. Later frames reset an empty pointer, which does nothing.
        std::unique_ptr<CountingListener>* victim = nullptr;
        void onAnimateFrame(uint32_t tick) override {
            CountingListener::onAnimateFrame(tick);
            if (victim) victim->reset();
        }
    };
    Killer killer;
    killer.victim = &a;
    killer.start();
    b.reset();  // destroyed before any frame: unregistered
    fakeTick = 9000;
    // Only the killer destroys anything; a may get its frame before that or none at all, and both
    // orders must work.
    ASSERT_TRUE(processUntil([&] { return killer.frames >= 1; }));
    processFor(30);
    EXPECT_EQ(a, nullptr);
    killer.stop();
}

// Every program ends through this destructor: it stops the thread and drops what is pending
// without writing to the program's log.
TEST_F(TimerManagerTest, DestroyingTheManagerDropsWhatIsPendingWithoutLogging) {
    RecordingTimer response;
    RecordingReceiver receiver;
    EXPECT_TRUE(kx::createTimer(&response, 1, 10, false));
    EXPECT_TRUE(kx::appendRunlater(&receiver, 4));
    // Started after the timer and the code are queued, so only what the destruction logs is
    // caught.
    basetest::LogCatcher log;
    kx::destroyTimerManager();
    log.stop();
    EXPECT_EQ(kx::timerManager(), nullptr);
    const std::vector<std::wstring> lines = log.texts();
    // GoogleTest evaluates the streamed part only when the expectation fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(lines.empty()) << kx::toString(lines.front());
    // The timer was due at 1010, so it would fire now if it had survived.
    fakeTick = 5000;
    processFor(40);
    EXPECT_TRUE(response.fired.empty());
    EXPECT_TRUE(receiver.calls.empty());
}

// Uses no fixture, so no manager is created, and relies on earlier tests having destroyed theirs.
// An interval of 0 marks the absence, since the setter refuses that value.
TEST(TimerManagerAbsent, FunctionsDoNothingWithoutAManager) {
    ASSERT_EQ(kx::timerManager(), nullptr);
    RecordingTimer response;
    EXPECT_FALSE(kx::createTimer(&response, 1, 10, false));
    EXPECT_EQ(kx::animateInterval(), 0u);
    kx::deleteTimer(&response, -1);
    CountingListener listener;
    listener.start();
    listener.stop();
}

}  // namespace
