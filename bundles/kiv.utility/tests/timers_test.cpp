// The two timers of kiv.utility: the absolute timer's worker and its run-later signal, and the
// Qt timer on the test's event loop; both send the timeout signal with themselves as argument.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

#include "kiv.utility/platform/duewait.h"
#include "kiv/base/datetime.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/order.h"
#include "kivtest/runlaterhost.h"
#include "utility_testsupport.h"

namespace {

using kiv::DateTime;
using kiv::IComponent;
using kivtest::call;
using Clock = std::chrono::steady_clock;

// Serves the run-later queue and the Qt event loop until `done` holds or the time is up.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    // The steady clock keeps the limit right even if the system time is changed during the wait.
    const auto deadline = Clock::now() + limit;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // limit of zero.
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        // Qt timers are delivered by processEvents and absolute timers by the run-later queue.
        // Both are served on the calling thread, so the listener's vectors are filled and read
        // there without a lock.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        kiv_runlater_run();
        // Without this pause the loop would spin at full load whenever neither queue has work.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void pumpFor(std::chrono::milliseconds span) {
    // The condition never holds, so the whole span passes. Tests use this to show that no further
    // signal arrives.
    pumpUntil([] { return false; }, span);
}

// The timer's worker does not call the listener itself: a firing goes through the run-later queue,
// so a test sees a timeout only while it pumps.
class AbsoluteTimer : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        timer = make("kiv.utility.AbsoluteTimer");
        ASSERT_TRUE(listener.listenToTimeout(timer));
    }
    kiv::RESULT startIn(int milliseconds) {
        // A negative number gives a moment in the past. The named variable is there because the
        // call takes its arguments as modifiable objects.
        DateTime at = DateTime::current().add(milliseconds);
        return call(timer, "start", at);
    }
    // True once a start is accepted again: the worker has ended.
    bool becomesIdle() {
        return pumpUntil(
            [&] {
                // The probe is set an hour ahead so that it cannot fire before the stop that
                // follows an accepted start. A refused start changes nothing and is tried again in
                // the next round.
                DateTime far = DateTime::current().add(3600 * 1000);
                if (call(timer, "start", far) != kiv::RESULT_OK) return false;
                call(timer, "stop");
                return true;
            },
            std::chrono::seconds(5));
    }

    // Lets the run-later queue accept firings for as long as the fixture lives;
    // AbsoluteTimerWithoutHost shows what happens when it is absent.
    kivtest::RunLaterHost host;
    utilitytest::SignalListener listener;
    IComponent* timer = nullptr;
};

TEST_F(AbsoluteTimer, FiresOnceAtTheMomentWithItselfAsArgument) {
    const auto started = Clock::now();
    DateTime at = DateTime::current().add(200);
    ASSERT_EQ(call(timer, "start", at), kiv::RESULT_OK);
    ASSERT_TRUE(pumpUntil([&] { return !listener.timeouts.empty(); }, std::chrono::seconds(5)));
    // The moment is 200 ms ahead by the system clock, but the wait is measured with the steady
    // clock, so 50 ms are left for the difference.
    EXPECT_GE(Clock::now() - started, std::chrono::milliseconds(150));
    EXPECT_EQ(listener.timeouts.front(), timer);
    // A second firing would have to show up in this extra time.
    pumpFor(std::chrono::milliseconds(200));
    EXPECT_EQ(listener.timeouts.size(), 1u);
    // The timer still reports the moment it was started with after it has fired.
    DateTime kept(0);
    EXPECT_EQ(call(timer, "dateTime", kept), kiv::RESULT_OK);
    EXPECT_EQ(kept, at);
}

TEST_F(AbsoluteTimer, AStartWhileArmedIsRefusedAndTheFirstMomentStays) {
    DateTime first = DateTime::current().add(100);
    ASSERT_EQ(call(timer, "start", first), kiv::RESULT_OK);
    // The refused moment is earlier than the first, so the timer would fire too soon and report
    // another time if it were taken over.
    EXPECT_EQ(startIn(50), kiv::RESULT_NONE);
    DateTime kept(0);
    call(timer, "dateTime", kept);
    EXPECT_EQ(kept, first);
    ASSERT_TRUE(pumpUntil([&] { return listener.timeouts.size() == 1; }, std::chrono::seconds(5)));
    // A fired timer can be started anew once its worker has ended.
    ASSERT_TRUE(pumpUntil([&] { return startIn(10) == kiv::RESULT_OK; }, std::chrono::seconds(5)));
    // The repeated attempts end with the first accepted start, so exactly one more timeout is due.
    EXPECT_TRUE(pumpUntil([&] { return listener.timeouts.size() == 2; }, std::chrono::seconds(5)));
}

TEST_F(AbsoluteTimer, StopBeforeTheMomentSendsNothing) {
    ASSERT_EQ(startIn(300), kiv::RESULT_OK);
    EXPECT_EQ(call(timer, "stop"), kiv::RESULT_OK);
    // The wait runs 200 ms past the moment that was stopped.
    pumpFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(listener.timeouts.empty());
    EXPECT_TRUE(becomesIdle());
    EXPECT_EQ(call(timer, "stop"), kiv::RESULT_OK);  // idle: nothing happens
}

TEST_F(AbsoluteTimer, APastMomentFiresAtOnce) {
    // A moment one minute ago is accepted, not refused, and its signal still comes through the
    // queue.
    ASSERT_EQ(startIn(-60 * 1000), kiv::RESULT_OK);
    EXPECT_TRUE(pumpUntil([&] { return listener.timeouts.size() == 1; }, std::chrono::seconds(2)));
}

TEST_F(AbsoluteTimer, MomentsThatNameNoLocalTimeAreRefused) {
    DateTime zero(0);
    EXPECT_EQ(call(timer, "start", zero), kiv::RESULT_NONE);
    DateTime never(0);
    call(timer, "dateTime", never);
    EXPECT_EQ(never, DateTime(0));
    // A refused start must leave no worker behind, or the next start would be refused as well.
    EXPECT_TRUE(becomesIdle());
}

TEST_F(AbsoluteTimer, ReleaseWhileArmedStopsAndJoinsTheWorker) {
    // Created directly and not through make, because this test releases the component itself and
    // the fixture must not do so again.
    IComponent* other = kiv::createComponent("kiv.utility.AbsoluteTimer", nullptr);
    ASSERT_NE(other, nullptr);
    DateTime at = DateTime::current().add(50);
    ASSERT_EQ(call(other, "start", at), kiv::RESULT_OK);
    const auto before = Clock::now();
    other->release();
    // The release has to wake the waiting worker and wait for its end; the bound shows that this
    // does not hang.
    EXPECT_LT(Clock::now() - before, std::chrono::seconds(1));
    pumpFor(std::chrono::milliseconds(150));  // a firing queued for it finds nobody
    EXPECT_TRUE(listener.timeouts.empty());
}

TEST_F(AbsoluteTimer, TwoTimersForOneMomentSendTwoSignals) {
    IComponent* other = make("kiv.utility.AbsoluteTimer");
    ASSERT_TRUE(listener.listenToTimeout(other));
    DateTime at = DateTime::current().add(100);
    ASSERT_EQ(call(timer, "start", at), kiv::RESULT_OK);
    ASSERT_EQ(call(other, "start", at), kiv::RESULT_OK);
    ASSERT_TRUE(pumpUntil([&] { return listener.timeouts.size() == 2; }, std::chrono::seconds(5)));
    // The order of two firings for one moment is left open, so the test asks only that the senders
    // differ.
    EXPECT_NE(listener.timeouts[0], listener.timeouts[1]);
}

// Has no RunLaterHost member, so the queue refuses what the timer's worker hands it.
class AbsoluteTimerWithoutHost : public utilitytest::UtilityBundleTest {};

TEST_F(AbsoluteTimerWithoutHost, AFiringThatTheQueueRefusesIsLostAndTheTimerIsIdleAgain) {
    kiv::IComponent* timer = make("kiv.utility.AbsoluteTimer");
    utilitytest::SignalListener listener;
    ASSERT_TRUE(listener.listenToTimeout(timer));
    DateTime at = DateTime::current().add(20);
    ASSERT_EQ(call(timer, "start", at), kiv::RESULT_OK);
    // The start inside the condition is the probe: it is refused while the worker lives and
    // accepted once the worker has ended. The accepted one is armed for an hour, hence the stop
    // afterwards.
    EXPECT_TRUE(pumpUntil(
        [&] {
            DateTime later = DateTime::current().add(3600 * 1000);
            return call(timer, "start", later) == kiv::RESULT_OK;
        },
        std::chrono::seconds(5)));
    call(timer, "stop");
    // Serving the queue once more shows that the firing was dropped and not merely held back.
    kiv_runlater_run();
    EXPECT_TRUE(listener.timeouts.empty());
}

// Local fields to UTC under a zone with daylight saving: each date takes its own offset.
TEST(LocalMomentToUtc, UsesTheOffsetInForceOnTheDueDate) {
    const char* saved = std::getenv("TZ");
    // The text is copied because setenv may invalidate what getenv returned; afterwards the
    // pointer is only compared with null.
    const std::string previous = saved != nullptr ? saved : "";
    setenv("TZ", "Europe/Berlin", 1);
    // The C library takes over a changed TZ here. The setting applies to the whole process, so it
    // is put back at the end.
    tzset();
    struct Row {
        int y, mo, d, h, mi;
        int utcHours;  // hours of the UTC day after the same day's 00:00 UTC
    };
    // In March the clock jumps from 02:00 to 03:00, so 01:30 and 03:30 lie only one hour apart in
    // UTC, at 00:30 and 01:30. In October it goes back at 03:00, so the two rows of that day have
    // different offsets.
    const Row rows[] = {{2024, 3, 31, 1, 30, 0},     // winter time, +1
                        {2024, 3, 31, 3, 30, 1},     // summer time, +2
                        {2024, 7, 1, 12, 0, 10},     // +2
                        {2024, 10, 27, 1, 30, -1},   // still summer time, +2
                        {2024, 10, 27, 4, 0, 3},     // winter again, +1
                        {2024, 12, 24, 0, 30, -1}};  // +1, the day before in UTC
    for (const Row& row : rows) {
        timespec utc{};
        ASSERT_TRUE(kiv::utility::platform::localMomentToUtc(row.y, row.mo, row.d, row.h, row.mi, 0,
                                                             250, utc));
        // The year counts from 1900 and the month from 0. timegm reads the fields as UTC whatever
        // TZ says, which gives a reference point that does not depend on the zone under test.
        tm midnight{};
        midnight.tm_year = row.y - 1900;
        midnight.tm_mon = row.mo - 1;
        midnight.tm_mday = row.d;
        const time_t dayStart = timegm(&midnight);
        const long minutes = (utc.tv_sec - dayStart) / 60;
        // For 27 October 01:30 at +2 the row says -1, so -60 + 30 gives -30 minutes, which is
        // 23:30 UTC on the day before.
        EXPECT_EQ(minutes, row.utcHours * 60 + row.mi) << row.mo << "-" << row.d << " " << row.h;
        // The 250 milliseconds passed in must arrive as nanoseconds.
        EXPECT_EQ(utc.tv_nsec, 250000000L);
    }
    timespec unused{};
    // mktime would quietly turn 31 April into 1 May; such a date must be refused here, as must
    // hour 24 below.
    EXPECT_FALSE(kiv::utility::platform::localMomentToUtc(2024, 4, 31, 0, 0, 0, 0, unused));
    EXPECT_FALSE(kiv::utility::platform::localMomentToUtc(0, 0, 0, 0, 0, 0, 0, unused));
    EXPECT_FALSE(kiv::utility::platform::localMomentToUtc(2024, 1, 1, 24, 0, 0, 0, unused));
    // The pointer decides, not the copy, because an unset variable and an empty one both leave the
    // copy empty.
    if (saved != nullptr) {
        setenv("TZ", previous.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

// Needs no run-later host: these timeouts come out of the Qt event loop that pumpUntil serves.
class QtTimer : public utilitytest::UtilityBundleTest {
protected:
    void SetUp() override {
        UtilityBundleTest::SetUp();
        timer = make("kiv.utility.QTimer");
        ASSERT_TRUE(listener.listenToTimeout(timer));
    }
    utilitytest::SignalListener listener;
    IComponent* timer = nullptr;
};

TEST_F(QtTimer, ASingleShotTimerFiresOnce) {
    bool once = true;
    ASSERT_EQ(call(timer, "setSingleShot", once), kiv::RESULT_OK);
    // isActive answers through its result code alone: RESULT_OK for running, RESULT_NONE for not
    // running.
    EXPECT_EQ(call(timer, "isActive"), kiv::RESULT_NONE);
    int interval = 20;
    ASSERT_EQ(call(timer, "start", interval), kiv::RESULT_OK);
    EXPECT_EQ(call(timer, "isActive"), kiv::RESULT_OK);
    ASSERT_TRUE(pumpUntil([&] { return !listener.timeouts.empty(); }, std::chrono::seconds(5)));
    // Five intervals of 20 ms pass here, so a timer that went on repeating would be noticed.
    pumpFor(std::chrono::milliseconds(100));
    EXPECT_EQ(listener.timeouts.size(), 1u);
    EXPECT_EQ(listener.timeouts.front(), timer);
    EXPECT_EQ(call(timer, "isActive"), kiv::RESULT_NONE);
}

TEST_F(QtTimer, ARepeatingTimerFiresUntilStopped) {
    int interval = 10;
    ASSERT_EQ(call(timer, "setInterval", interval), kiv::RESULT_OK);
    // startCurrent uses the interval stored before, while start brings its own.
    ASSERT_EQ(call(timer, "startCurrent"), kiv::RESULT_OK);
    ASSERT_TRUE(pumpUntil([&] { return listener.timeouts.size() >= 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(call(timer, "stop"), kiv::RESULT_OK);
    EXPECT_EQ(call(timer, "isActive"), kiv::RESULT_NONE);
    // Counted after the stop; the 60 ms that follow would have room for about six more timeouts.
    const std::size_t seen = listener.timeouts.size();
    pumpFor(std::chrono::milliseconds(60));
    EXPECT_EQ(listener.timeouts.size(), seen);
}

TEST_F(QtTimer, PropertiesAreSetAndReadByNameWithoutRegardToCase) {
    kiv::data::Record values;
    // The value's key starts with an underscore, unlike the property's name, and the same form
    // comes back in the keys below.
    values.setValueByName("_interval", 250, true);
    kiv::Order order;
    EXPECT_EQ(timer->setProperty("interVAL", values, order), kiv::RESULT_OK);
    int interval = 0;
    call(timer, "interval", interval);
    EXPECT_EQ(interval, 250);

    kiv::data::Record read;
    kiv::Order keys;
    EXPECT_EQ(timer->getProperty("SingleShot", read, keys), kiv::RESULT_OK);
    // Starts as true, so the false checked below must have come from the record.
    bool singleShot = true;
    EXPECT_TRUE(read.getValueByName("_singleShot", singleShot));
    EXPECT_FALSE(singleShot);
    EXPECT_EQ(keys.string(), "_singleShot");

    kiv::data::Record empty;
    // A known property without its value gives RESULT_NONE and keeps the old interval; an unknown
    // name gives RESULT_NO_PROPERTY instead.
    EXPECT_EQ(timer->setProperty("Interval", empty, order), kiv::RESULT_NONE);
    call(timer, "interval", interval);
    EXPECT_EQ(interval, 250);
    EXPECT_EQ(timer->setProperty("Period", values, order), kiv::RESULT_NO_PROPERTY);
    EXPECT_EQ(timer->getProperty("Period", read, keys), kiv::RESULT_NO_PROPERTY);
}

// What the listener does in its first timeout holds: a single shot is already stopped when it is
// told (so a restart fires again), a repeating timer stopped there fires no more.
TEST_F(QtTimer, WhatTheFirstTimeoutsListenerDoesToTheTimerHolds) {
    struct Case {
        bool singleShot;
        const char* firstTimeoutCalls;
        std::size_t timeouts;
    };
    // A restarted single shot fires twice in all, as the second timeout does not start it again;
    // the repeating timer ends after one.
    const Case cases[] = {{true, "start", 2u}, {false, "stop", 1u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstTimeoutCalls);
        // Both cases share one timer and listener, so the count must start from zero each time.
        listener.timeouts.clear();
        bool singleShot = c.singleShot;
        ASSERT_EQ(call(timer, "setSingleShot", singleShot), kiv::RESULT_OK);
        listener.onEachTimeout = [&](IComponent* sender) {
            // The listener records a timeout before it calls this function, so a size of 1 means
            // the first one.
            if (listener.timeouts.size() != 1) return;
            if (std::string(c.firstTimeoutCalls) == "start") {
                int interval = 10;
                EXPECT_EQ(call(sender, "start", interval), kiv::RESULT_OK);
            } else {
                EXPECT_EQ(call(sender, "stop"), kiv::RESULT_OK);
            }
        };
        int interval = 10;
        ASSERT_EQ(call(timer, "start", interval), kiv::RESULT_OK);
        ASSERT_TRUE(pumpUntil([&] { return listener.timeouts.size() >= c.timeouts; },
                              std::chrono::seconds(5)));
        pumpFor(std::chrono::milliseconds(80));
        EXPECT_EQ(listener.timeouts.size(), c.timeouts);
        EXPECT_EQ(call(timer, "isActive"), kiv::RESULT_NONE);
        // The function holds references to variables of this loop pass and must not outlive them.
        listener.onEachTimeout = nullptr;
    }
}

TEST_F(QtTimer, ReleasingARunningTimerStopsIt) {
    // Made without make because the test releases it itself.
    IComponent* other = kiv::createComponent("kiv.utility.QTimer", nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(listener.listenToTimeout(other));
    int interval = 5;
    ASSERT_EQ(call(other, "start", interval), kiv::RESULT_OK);
    // Nothing is pumped between start and release, so no timeout can have been delivered by then.
    // The listener is connected to this timer, so one that came later would be recorded.
    other->release();
    pumpFor(std::chrono::milliseconds(50));
    EXPECT_TRUE(listener.timeouts.empty());
}

}  // namespace
