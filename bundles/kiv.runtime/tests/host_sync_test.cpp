/*
 * Exercises the locks and the wait event with real threads. Mutual exclusion is tested in two
 * ways: by a counter that loses additions if two threads get in together, and by a second thread
 * that must stay out while the first one holds the lock. The event tests cover signals, pulses,
 * time-outs and shared names, counting in atomics how many waiters got through. Short sleeps give
 * a wrong release time to show, while expected releases are polled for with a long deadline, so a
 * slow machine does not fail them easily.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "kiv/support/lock.h"
#include "kiv/support/spinningmutex.h"
#include "kiv/support/waitevent.h"

namespace {

using namespace std::chrono_literals;

// Polls until `done` holds or a generous deadline passes.
template <typename Condition>
bool eventually(Condition done) {
    // The steady clock keeps the deadline unaffected by changes to the system time. The condition
    // runs once per poll and may have effects of its own; some tests send a pulse from it.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST(HostLockTest, ReenteredLockIsFreeOnlyAfterTheLastLeave) {
    kiv::Lock lock;
    std::atomic<bool> otherEntered{false};
    lock.enter();
    // Entered twice by the same thread, so one leave must not free it yet.
    lock.enter();
    std::thread other([&] {
        kiv::ScopedLock hold(lock);
        otherEntered = true;
    });
    lock.leave();
    // Time for the other thread to get in wrongly; without it the check could run before that
    // thread had even tried.
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(otherEntered);
    lock.leave();
    other.join();
    EXPECT_TRUE(otherEntered);
}

// Four threads at once add 20,000 each to a counter, each addition through `add`.
template <typename Add>
long countFromFourThreads(Add add) {
    // Deliberately not atomic: the lock taken inside `add` is its sole protection, and without one
    // additions could get lost and the total fall short of 4 * 20,000 = 80,000.
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i) add(counter);
        });
    }
    // The threads use locals of this function by reference, so they must end before it returns.
    for (std::thread& t : threads) t.join();
    return counter;
}

TEST(HostLockTest, GuardsACounterAcrossThreads) {
    kiv::Lock lock;
    EXPECT_EQ(countFromFourThreads([&](long& counter) {
                  kiv::ScopedLock hold(lock);
                  // Taken again by the same thread, which would block forever on a lock that
                  // cannot be re-entered.
                  kiv::ScopedLock again(lock);
                  ++counter;
              }),
              80000);
}

// Short sections taken by four threads at once: the waiters mostly enter while spinning.
TEST(HostSpinningMutexTest, GuardsACounterAcrossThreads) {
    kiv::SpinningMutex mutex;
    EXPECT_EQ(countFromFourThreads([&](long& counter) {
                  std::lock_guard<kiv::SpinningMutex> hold(mutex);
                  ++counter;
              }),
              80000);
}

// A holder that stays past the waiter's spins: the waiter sleeps, and enters once it leaves.
TEST(HostSpinningMutexTest, AWaiterPastItsSpinsEntersOnceTheHolderLeaves) {
    kiv::SpinningMutex mutex;
    std::atomic<bool> otherEntered{false};
    mutex.lock();
    std::thread other([&] {
        std::lock_guard<kiv::SpinningMutex> hold(mutex);
        otherEntered = true;
    });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(otherEntered);
    mutex.unlock();
    EXPECT_TRUE(eventually([&] { return otherEntered.load(); }));
    other.join();
}

TEST(HostWaitEventTest, TimeOutIsReportedAsFalse) {
    kiv::WaitEvent event;
    // Zero asks for the state without waiting; the next call really waits and runs out of time.
    EXPECT_FALSE(event.waitForEvent(0));
    EXPECT_FALSE(event.waitForEvent(20));
}

TEST(HostWaitEventTest, AutoResetEventReleasesOneWaitPerSignal) {
    kiv::WaitEvent event;
    event.setReady(true);
    EXPECT_TRUE(event.waitForEvent(0));
    // The first wait used up the signal.
    EXPECT_FALSE(event.waitForEvent(0));
}

TEST(HostWaitEventTest, ManualResetEventStaysSignalledUntilReset) {
    kiv::WaitEvent event("", false);
    event.setReady(true);
    EXPECT_TRUE(event.waitForEvent(0));
    // -1 waits without limit, so had the wait before it consumed the signal, this one would never
    // return.
    EXPECT_TRUE(event.waitForEvent(-1));
    event.setReady(false);
    EXPECT_FALSE(event.waitForEvent(0));
}

TEST(HostWaitEventTest, SignalFromAnotherThreadEndsAWait) {
    kiv::WaitEvent event;
    std::thread signaller([&] {
        std::this_thread::sleep_for(20ms);
        event.setReady(true);
    });
    EXPECT_TRUE(event.waitForEvent(10000));
    signaller.join();
}

TEST(HostWaitEventTest, EachSignalOfAnAutoResetEventReleasesOneWaiter) {
    kiv::WaitEvent event;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (event.waitForEvent(-1)) ++released;
        });
    }
    for (int expected = 1; expected <= 3; ++expected) {
        // No pause is needed before the first signal: it stays set until a waiter arrives to take
        // it.
        event.setReady(true);
        // Each signal must be taken before the next is sent, since setting an event that is
        // already set would not count twice.
        ASSERT_TRUE(eventually([&] { return released == expected; }));
        // Leaves time for a second waiter to slip through on the same signal, which the next check
        // would catch.
        std::this_thread::sleep_for(30ms);
        EXPECT_EQ(released, expected);
    }
    for (std::thread& t : waiters) t.join();
}

TEST(HostWaitEventTest, PulseWithoutWaitersLeavesNothingBehind) {
    for (bool autoReset : {true, false}) {
        kiv::WaitEvent event("", autoReset);
        // Signalled first, to show that a pulse also clears a signal that was already there.
        event.setReady(true);
        event.pulse();
        EXPECT_FALSE(event.waitForEvent(0));
    }
}

TEST(HostWaitEventTest, PulseReleasesOneWaiterOfAnAutoResetEvent) {
    kiv::WaitEvent event;
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 2; ++i) {
        waiters.emplace_back([&] {
            if (event.waitForEvent(-1)) ++released;
        });
    }
    std::this_thread::sleep_for(100ms);  // let both threads reach their wait
    event.pulse();
    ASSERT_TRUE(eventually([&] { return released == 1; }));
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(event.waitForEvent(0));  // the pulse left the event unsignalled
    // Frees the waiter the pulse left behind; without this the joins below would never end.
    event.setReady(true);
    for (std::thread& t : waiters) t.join();
    EXPECT_EQ(released, 2);
}

TEST(HostWaitEventTest, PulseReleasesEveryWaiterOfAManualResetEvent) {
    kiv::WaitEvent event("", false);
    std::atomic<int> released{0};
    std::vector<std::thread> waiters;
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&] {
            if (event.waitForEvent(-1)) ++released;
        });
    }
    // Threads that were not yet waiting at a pulse are caught by the next one.
    EXPECT_TRUE(eventually([&] {
        // If two threads are waiting at the first pulse, released reaches 2, and a later poll
        // pulses again for the third.
        event.pulse();
        return released == 3;
    }));
    for (std::thread& t : waiters) t.join();
    EXPECT_FALSE(event.waitForEvent(0));
}

TEST(HostWaitEventTest, WaiterThatArrivesAfterAPulseKeepsWaiting) {
    kiv::WaitEvent event;
    std::atomic<bool> firstReleased{false};
    std::thread first([&] { firstReleased = event.waitForEvent(-1); });
    // Repeated because a pulse sent before the thread waits is lost. Some pulses may also come
    // after its release but before the flag is set, and these must not be saved up.
    ASSERT_TRUE(eventually([&] {
        event.pulse();
        return firstReleased.load();
    }));
    first.join();
    // Pulses that found no waiter, or were already taken, release nobody later on.
    EXPECT_FALSE(event.waitForEvent(30));
}

TEST(HostWaitEventTest, EventsOfTheSameNameShareTheirState) {
    kiv::WaitEvent first("host-test-shared");
    kiv::WaitEvent second("host-test-shared");
    kiv::WaitEvent other("host-test-other");
    first.setReady(true);
    EXPECT_FALSE(other.waitForEvent(0));
    // Both objects use one auto-reset state: the signal set through first is taken through second,
    // so first finds nothing left.
    EXPECT_TRUE(second.waitForEvent(0));
    EXPECT_FALSE(first.waitForEvent(0));
}

}  // namespace
