#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "eventslot_testkit.h"
#include "kiv/component/icomponent.h"
#include "kiv/data/record.h"
#include "kiv/tasks/runlater.h"

namespace {

using kiv::data::Variant;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

class RunLaterTest : public ::testing::Test {
protected:
    ~RunLaterTest() override {
        for (Probe* probe : probes_) probe->release();
    }
    Probe* make(const std::string& name) {
        probes_.push_back(new Probe(probeClass.meta, name, journal));
        return probes_.back();
    }
    // Releases a probe made by make before the test ends.
    void release(Probe* probe) {
        probes_.erase(std::find(probes_.begin(), probes_.end(), probe));
        probe->release();
    }

    kivtest::RunLaterHost host;
    Journal journal;
    ProbeClass probeClass;

private:
    std::vector<Probe*> probes_;
};

Variant recordValue(const char* v) {
    kiv::data::Record record("item");
    record.setValueByName("v", v);
    return Variant(record);
}

TEST_F(RunLaterTest, EqualValuesQueuedBeforeARunAreDeliveredOnce) {
    const struct {
        const char* name;
        std::vector<Variant> queued;
        size_t delivered;
    } cases[] = {
        {"same int", {Variant(5), Variant(5)}, 1},
        {"int then int64", {Variant(5), Variant(5LL)}, 2},
        {"same text", {Variant("a"), Variant("b"), Variant("a")}, 2},
        {"same double", {Variant(0.5), Variant(0.5), Variant(-0.0), Variant(0.0)}, 2},
        {"records", {recordValue("x"), recordValue("x")}, 2},
    };
    for (const auto& c : cases) {
        Probe* probe = make(c.name);
        for (const Variant& value : c.queued) ASSERT_TRUE(add_runlater(probe, &value));
        kiv_runlater_run();
        EXPECT_EQ(journal.of(c.name).size(), c.delivered) << c.name;
    }
}

TEST_F(RunLaterTest, ManyDistinctValuesKeepTheirArrivalOrder) {
    Probe* probe = make("probe");
    constexpr int kCount = 5000;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < kCount; ++i) {
            Variant value(i);
            add_runlater(probe, &value);
        }
    }
    kiv_runlater_run();
    const auto heard = journal.of("probe");
    ASSERT_EQ(heard.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(heard[i], "later:" + std::to_string(i));
}

// Each run's values are new to the next run, for the same component and for others, whatever
// the sizes of the runs before (the index a run leaves is emptied for the next one).
TEST_F(RunLaterTest, ValuesOfAnEarlierRunDoNotStandForTheNextRunsValues) {
    Probe* a = make("a");
    Probe* b = make("b");
    std::vector<std::string> expectedA;
    std::vector<std::string> expectedB;
    for (int count : {3, 700, 40, 5000, 1, 2600}) {
        for (int i = 0; i < count; ++i) {
            Variant value(i);
            ASSERT_TRUE(add_runlater(a, &value));
            ASSERT_TRUE(add_runlater(a, &value));
            expectedA.push_back("later:" + std::to_string(i));
        }
        kiv_runlater_run();
        for (int i = 0; i < count; i += 2) {
            Variant value(i);
            ASSERT_TRUE(add_runlater(b, &value));
            expectedB.push_back("later:" + std::to_string(i));
        }
        kiv_runlater_run();
    }
    EXPECT_EQ(journal.of("a"), expectedA);
    EXPECT_EQ(journal.of("b"), expectedB);
}

// A run's list nodes carry the values queued after it: each round gives every place another
// kind than the round before (texts long enough to live on the heap among them), and a merged
// duplicate's node goes to the next value.
TEST_F(RunLaterTest, ValuesQueuedAfterARunAreTheirOwnInTheNodesItLeft) {
    Probe* probe = make("probe");
    const std::string longText(64, 'x');
    std::vector<std::string> expected;
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 300; ++i) {
            Variant value;
            switch ((i + round) % 3) {
                case 0:
                    value = Variant(i);
                    break;
                case 1:
                    value = Variant(longText + std::to_string(i));
                    break;
                default:
                    value = Variant(i + 0.5);
                    break;
            }
            ASSERT_TRUE(add_runlater(probe, &value));
            ASSERT_TRUE(add_runlater(probe, &value));
            std::string text;
            value.convertToString(text);
            expected.push_back("later:" + text);
        }
        kiv_runlater_run();
    }
    EXPECT_EQ(journal.of("probe"), expected);
}

// The list nodes of a burst are kept for the next burst, and given back once a run finds no
// burst for a second; the values queued afterwards are still their own.
TEST_F(RunLaterTest, ABurstsListNodesAreGivenBackASecondAfterTheLastBurst) {
    constexpr int kBurst = 20000;
    Probe* probe = make("probe");
    kiv::RunLaterManager& queue = kiv::RunLaterManager::instance();
    for (int i = 0; i < kBurst; ++i) {
        Variant value(i);
        ASSERT_TRUE(add_runlater(probe, &value));
    }
    kiv_runlater_run();
    EXPECT_GE(queue.spareNodeCount(), static_cast<size_t>(kBurst));

    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    const Variant text("after");
    ASSERT_TRUE(add_runlater(probe, &text));
    kiv_runlater_run();
    EXPECT_LT(queue.spareNodeCount(), static_cast<size_t>(kBurst / 4));
    for (int i = 0; i < 3; ++i) {
        Variant value(i);
        ASSERT_TRUE(add_runlater(probe, &value));
    }
    kiv_runlater_run();
    const auto heard = journal.of("probe");
    ASSERT_EQ(heard.size(), static_cast<size_t>(kBurst + 4));
    EXPECT_EQ(heard[kBurst], "later:after");
    EXPECT_EQ(heard[kBurst + 3], "later:2");
}

TEST_F(RunLaterTest, TheHostIsWokenOncePerEmptyQueueAlsoDuringARun) {
    Probe* a = make("a");
    Probe* b = make("b");
    Variant one(1);
    Variant two(2);
    add_runlater(a, &one);
    add_runlater(b, &one);
    add_runlater(a, &two);
    EXPECT_EQ(host.wakeCount(), 1);

    // Work queued while a run delivers waits for the next run, and wakes the host again.
    a->onLater = [&] {
        Variant again(3);
        add_runlater(b, &again);
    };
    kiv_runlater_run();
    EXPECT_EQ(host.wakeCount(), 2);
    EXPECT_EQ(journal.of("b"), (std::vector<std::string>{"later:1"}));
    a->onLater = nullptr;
    kiv_runlater_run();
    EXPECT_EQ(journal.of("b"), (std::vector<std::string>{"later:1", "later:3"}));
    EXPECT_EQ(journal.of("a"), (std::vector<std::string>{"later:1", "later:2"}));
}

TEST_F(RunLaterTest, RefusedWithoutHostOrComponent) {
    Probe* probe = make("probe");
    Variant value(1);
    EXPECT_FALSE(add_runlater(nullptr, &value));
    EXPECT_EQ(kiv_runlater_add(probe, nullptr), 0);
    EXPECT_FALSE(add_timer_runlater(10, probe, &value));  // no timer host installed

    kiv_runlater_set_callback(nullptr);
    EXPECT_FALSE(add_runlater(probe, &value));
    EXPECT_EQ(kiv_runlater_add(probe, &value), 0);
}

bool acceptTimer(int, kiv::IComponent*, const Variant*) {
    return true;
}

TEST_F(RunLaterTest, TimerRequestsNeedADelayAndAComponent) {
    Probe* probe = make("probe");
    Variant value(1);
    kiv_timer_runlater_set_callback(acceptTimer);
    kiv_persistent_timer_runlater_set_callback(acceptTimer);
    EXPECT_TRUE(add_timer_runlater(10, probe, &value));
    EXPECT_FALSE(add_timer_runlater(0, probe, &value));
    EXPECT_FALSE(add_timer_runlater(10, nullptr, &value));
    EXPECT_TRUE(add_persistent_timer_runlater(10, probe, &value));
    EXPECT_FALSE(add_persistent_timer_runlater(0, probe, &value));
}

TEST_F(RunLaterTest, AComponentReleasedOnTheOwnerThreadGetsItsWorkFirst) {
    Probe* probe = make("probe");
    Variant value(8);
    add_runlater(probe, &value);
    release(probe);
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"later:8"}));
    kiv_runlater_run();
    EXPECT_EQ(journal.of("probe").size(), 1u);
}

// A component's queued work thrown away undelivered, on the owner thread only; what comes after
// is delivered as usual.
TEST_F(RunLaterTest, DroppedWorkIsNeverDeliveredAndLaterWorkIs) {
    Probe* probe = make("probe");
    Probe* other = make("other");
    Variant first(1);
    Variant second(2);
    add_runlater(probe, &first);
    add_runlater(other, &first);
    kiv::RunLaterManager::instance().dropComponent(probe);
    EXPECT_TRUE(journal.of("probe").empty()) << "dropped, not delivered";
    add_runlater(probe, &second);
    kiv_runlater_run();
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"later:2"}));
    EXPECT_EQ(journal.of("other"), (std::vector<std::string>{"later:1"}));

    add_runlater(probe, &first);
    std::thread worker([probe] { kiv::RunLaterManager::instance().dropComponent(probe); });
    worker.join();
    kiv_runlater_run();
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"later:2", "later:1"}))
        << "off the owner thread nothing is dropped";
}

TEST_F(RunLaterTest, AComponentReleasedOnAWorkerThreadLosesItsWork) {
    Probe* probe = make("probe");
    Variant value(8);
    add_runlater(probe, &value);
    std::thread worker([&] { release(probe); });
    worker.join();
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("probe").empty());
}

TEST_F(RunLaterTest, ANewComponentAtAReleasedOnesAddressInheritsNothing) {
    alignas(Probe) unsigned char storage[sizeof(Probe)];
    auto* first = new (storage) Probe(probeClass.meta, "first", journal);
    Variant stale(1);
    add_runlater(first, &stale);
    // Torn down off the owner thread, so its work stays queued.
    std::thread worker([&] {
        first->runtimeData().prepareToRelease();
        first->~Probe();
    });
    worker.join();

    auto* second = new (storage) Probe(probeClass.meta, "second", journal);
    ASSERT_EQ(static_cast<void*>(second), static_cast<void*>(first));
    Variant fresh(2);
    add_runlater(second, &fresh);
    kiv_runlater_run();
    EXPECT_TRUE(journal.of("first").empty());
    EXPECT_EQ(journal.of("second"), (std::vector<std::string>{"later:2"}));
    second->runtimeData().prepareToRelease();
    second->~Probe();
}

TEST_F(RunLaterTest, AThrowingReceiverDoesNotStopTheRun) {
    Probe* a = make("a");
    Probe* b = make("b");
    a->onLater = [] { throw std::runtime_error("boom"); };
    b->onLater = [] { throw 7; };
    Variant value(1);
    add_runlater(a, &value);
    add_runlater(b, &value);
    kiv_runlater_run();
    EXPECT_EQ(journal.of("a").size(), 1u);
    EXPECT_EQ(journal.of("b").size(), 1u);
}

TEST_F(RunLaterTest, ItemsFromWorkerThreadsReachTheOwnerThreadInOrder) {
    constexpr int kThreads = 4;
    constexpr int kItems = 300;
    Probe* probe = make("probe");
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                Variant value(t * 1000 + i);
                EXPECT_TRUE(add_runlater(probe, &value));
            }
        });
    }
    const size_t expected = kThreads * kItems;
    EXPECT_TRUE(host.serveUntil([&] { return journal.of("probe").size() >= expected; }));
    for (auto& worker : workers) worker.join();

    std::vector<int> next(kThreads, 0);
    for (const auto& line : journal.lines()) {
        EXPECT_EQ(line.thread, std::this_thread::get_id());
        const int value = std::stoi(line.what.substr(line.what.find(':') + 1));
        EXPECT_EQ(value % 1000, next[value / 1000]++) << line.what;
    }
    EXPECT_EQ(journal.lines().size(), expected);
}

// Texts from worker threads, each queued twice in a row, while the owner thread runs the queue:
// nodes go from the runs to the workers and back. Each thread's texts arrive in order, a
// duplicate only when a run took the first before the second came.
TEST_F(RunLaterTest, TextsFromWorkerThreadsArriveInOrderThroughReusedNodes) {
    constexpr int kThreads = 3;
    constexpr int kItems = 200;
    Probe* probe = make("probe");
    std::atomic<int> queued{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kItems; ++i) {
                Variant value(std::to_string(t) + ":" + std::to_string(i) + std::string(40, 'x'));
                EXPECT_TRUE(add_runlater(probe, &value));
                EXPECT_TRUE(add_runlater(probe, &value));
                ++queued;
            }
        });
    }
    std::vector<int> next(kThreads, 0);
    std::vector<int> last(kThreads, -1);
    size_t seen = 0;
    const auto check = [&] {
        const auto heard = journal.of("probe");
        for (; seen < heard.size(); ++seen) {
            const std::string& what = heard[seen];
            const size_t colon = what.find(':', 6);
            const int t = std::stoi(what.substr(6, colon - 6));
            const int i = std::stoi(what.substr(colon + 1));
            EXPECT_EQ(what.substr(what.size() - 40), std::string(40, 'x'));
            if (i == last[t]) continue;
            EXPECT_EQ(i, next[t]) << what;
            last[t] = i;
            next[t] = i + 1;
        }
        return queued == kThreads * kItems && !kiv::RunLaterManager::instance().hasPending();
    };
    EXPECT_TRUE(host.serveUntil(check));
    for (auto& worker : workers) worker.join();
    kiv_runlater_run();
    check();
    EXPECT_EQ(next, std::vector<int>(kThreads, kItems));
}

// Work queued while a thread ends, by an object of that thread made before its first add.
struct QueuesAtThreadEnd {
    Probe* probe = nullptr;
    ~QueuesAtThreadEnd() {
        if (probe == nullptr) return;
        Variant value(std::string(40, 'z'));
        add_runlater(probe, &value);
    }
};

TEST_F(RunLaterTest, WorkQueuedWhileAThreadEndsIsDelivered) {
    Probe* probe = make("probe");
    std::thread worker([&] {
        static thread_local QueuesAtThreadEnd atEnd;
        atEnd.probe = probe;
        Variant value(std::string(40, 'y'));
        add_runlater(probe, &value);
        add_runlater(probe, &value);  // merged: its node stays with the thread
    });
    worker.join();
    kiv_runlater_run();
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"later:" + std::string(40, 'y'),
                                                             "later:" + std::string(40, 'z')}));
}

}  // namespace
