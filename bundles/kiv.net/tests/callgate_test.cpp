// The call gate of I/O handlers: shut waits for a call under way on another thread and lets none
// through after it; shut from inside a call does not wait on itself.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "kiv.net/callgate.h"

namespace {

using kiv::net::CallGate;

TEST(CallGate, ShutWaitsForTheCallUnderWayAndLetsNoneThroughAfter) {
    CallGate gate;
    std::promise<void> entered;
    std::promise<void> leave;
    std::atomic<bool> callEnded{false};
    std::thread handler([&] {
        gate.pass([&] {
            entered.set_value();
            leave.get_future().wait();
            callEnded = true;
        });
    });
    entered.get_future().wait();
    std::atomic<bool> shutReturned{false};
    std::thread closer([&] {
        gate.shut();
        shutReturned = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(shutReturned) << "shut returned while a call was under way";
    leave.set_value();
    closer.join();
    handler.join();
    EXPECT_TRUE(callEnded);
    int after = 0;
    gate.pass([&] { ++after; });
    EXPECT_EQ(after, 0);
}

TEST(CallGate, ShutFromInsideACallEndsThatCallAndStopsTheNext) {
    CallGate gate;
    std::vector<int> ran;
    gate.pass([&] {
        ran.push_back(1);
        gate.shut();
        gate.pass([&] { ran.push_back(2); });  // a call the first one makes, after the shut
        ran.push_back(3);
    });
    gate.pass([&] { ran.push_back(4); });
    EXPECT_EQ(ran, (std::vector<int>{1, 3}));
}

// Calls from four threads while another shuts: every call either ends before shut returns or
// never runs.
TEST(CallGate, NoCallRunsOnceShutReturnsUnderManyThreads) {
    for (int round = 0; round < 200; ++round) {
        CallGate gate;
        std::atomic<bool> shut{false};
        std::atomic<int> late{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> handlers;
        for (int t = 0; t < 4; ++t) {
            handlers.emplace_back([&] {
                while (!go) std::this_thread::yield();
                for (int i = 0; i < 200; ++i) {
                    gate.pass([&] {
                        if (shut) ++late;
                    });
                }
            });
        }
        go = true;
        gate.shut();
        shut = true;
        for (std::thread& handler : handlers) handler.join();
        ASSERT_EQ(late, 0) << round;
    }
}

}  // namespace
