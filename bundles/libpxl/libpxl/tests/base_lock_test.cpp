/*
 * Checks the lock and the event of kx/base/lock.h with real threads. A second thread is started
 * against an object the main thread holds or will signal, and a sleep gives it time to block
 * before the main thread acts. Results come back through atomics, and the threads are joined
 * before the final check reads them. A wait with timeout 0 polls the event, which also uses up the
 * signal of an auto-reset event.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "kx/base/lock.h"

namespace {

using namespace std::chrono_literals;

TEST(BaseLock, IsRecursiveAndExcludesOtherThreads) {
    kx::Lock lock;
    lock.enter();
    lock.enter();
    std::atomic<bool> entered{false};
    std::thread other([&] {
        lock.enter();
        entered = true;
        lock.leave();
    });
    // One leave undoes one enter: the depth is still 1 here, so the other thread must stay blocked
    // until the second leave.
    lock.leave();
    std::this_thread::sleep_for(20ms);
    EXPECT_FALSE(entered);
    lock.leave();
    other.join();
    EXPECT_TRUE(entered);
}

TEST(BaseWaitEvent, TimeOutIsReportedAsFailure) {
    kx::WaitEvent event;
    EXPECT_FALSE(event.waitForEvent(0));
    EXPECT_FALSE(event.waitForEvent(20));
}

TEST(BaseWaitEvent, AutoResetReleasesOneWait) {
    kx::WaitEvent event;
    event.setReady(true);
    EXPECT_TRUE(event.waitForEvent(0));
    EXPECT_FALSE(event.waitForEvent(0));
}

TEST(BaseWaitEvent, ManualResetStaysSetUntilReset) {
    kx::WaitEvent event("", false);
    event.setReady(true);
    EXPECT_TRUE(event.waitForEvent(0));
    EXPECT_TRUE(event.waitForEvent(0));
    event.setReady(false);
    EXPECT_FALSE(event.waitForEvent(0));
}

TEST(BaseWaitEvent, SetWakesAWaitingThread) {
    kx::WaitEvent event;
    std::atomic<int> result{-1};
    std::thread waiter([&] { result = event.waitForEvent(-1) ? 1 : 0; });
    std::this_thread::sleep_for(20ms);
    event.setReady(true);
    waiter.join();
    EXPECT_EQ(result, 1);
}

TEST(BaseWaitEvent, PulseReleasesOnlyCurrentWaitersAndLeavesTheEventReset) {
    for (const bool autoReset : {true, false}) {
        kx::WaitEvent event("", autoReset);
        std::atomic<int> released{0};
        std::vector<std::thread> waiters;
        for (int i = 0; i < 3; ++i)
            waiters.emplace_back([&] {
                // The timeout keeps join() from hanging: waiters the pulse does not release return
                // false after 600 ms and are not counted.
                if (event.waitForEvent(600)) ++released;
            });
        std::this_thread::sleep_for(200ms);  // let all three block
        event.pulse();
        for (auto& t : waiters) t.join();
        EXPECT_EQ(released, autoReset ? 1 : 3) << "autoReset " << autoReset;
        EXPECT_FALSE(event.waitForEvent(0));
    }
}

TEST(BaseWaitEvent, SameNameSharesOneEvent) {
    kx::WaitEvent first("pxl.test.shared");
    kx::WaitEvent second("pxl.test.shared");
    kx::WaitEvent other("pxl.test.other");
    first.setReady(true);
    EXPECT_FALSE(other.waitForEvent(0));
    // Waiting through second uses up the signal set through first, so the next wait on first
    // fails.
    EXPECT_TRUE(second.waitForEvent(0));
    EXPECT_FALSE(first.waitForEvent(0));
}

}  // namespace
