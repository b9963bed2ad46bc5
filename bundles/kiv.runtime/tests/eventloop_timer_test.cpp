#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "eventslot_testkit.h"
#include "kiv/runtime/eventloop.h"
#include "kiv/tasks/runlater.h"

namespace {

using kiv::data::Variant;
using kivtest::Journal;
using kivtest::Probe;
using kivtest::ProbeClass;

// Runs the runtime's event loop on a thread of its own; stops it and waits for it at the end.
class LoopThread {
public:
    LoopThread() {
        thread_ = std::thread([this] {
            id = std::this_thread::get_id();
            kiv::startEventLoop();
            std::lock_guard<std::mutex> hold(mutex_);
            finished_ = true;
            done_.notify_all();
        });
    }
    ~LoopThread() { stop(); }

    // Asks until the loop has ended (a stop that comes before the loop started is lost).
    void stop() {
        if (!thread_.joinable()) return;
        std::unique_lock<std::mutex> hold(mutex_);
        while (!finished_) {
            kiv::stopEventLoop();
            done_.wait_for(hold, std::chrono::milliseconds(100));
        }
        hold.unlock();
        thread_.join();
    }

    std::atomic<std::thread::id> id{};

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    std::thread thread_;
};

class EventLoopTest : public ::testing::Test {
protected:
    EventLoopTest() { kiv::initEventLoop(); }
    ~EventLoopTest() override {
        for (Probe* probe : probes_) probe->release();
    }
    Probe* make(const std::string& name) {
        probes_.push_back(new Probe(probeClass.meta, name, journal));
        return probes_.back();
    }
    void release(Probe* probe) {
        probes_.erase(std::find(probes_.begin(), probes_.end(), probe));
        probe->release();
    }
    // Waits for a one-shot timer of `delayMs` on a probe of its own: every timer due well
    // before it has fired by then.
    void waitForMarker(int delayMs) {
        Probe* marker = make("marker" + std::to_string(markers_++));
        Variant value("marker");
        ASSERT_TRUE(add_timer_runlater(delayMs, marker, &value));
        ASSERT_TRUE(journal.waitForCount(marker->name, 1));
    }
    // Waits until `who` heard `what` at least n times.
    bool waitForTimes(const std::string& who, const std::string& what, size_t n) {
        return journal.waitFor([&](const std::vector<Journal::Line>& lines) {
            size_t seen = 0;
            for (const auto& line : lines) seen += line.who == who && line.what == what ? 1 : 0;
            return seen >= n;
        });
    }

    kivtest::RunLaterHost host;  // restores the host callbacks that initEventLoop replaced
    Journal journal;
    ProbeClass probeClass;

private:
    std::vector<Probe*> probes_;
    int markers_ = 0;
};

TEST_F(EventLoopTest, TheLoopRunsQueuedWorkOnItsOwnThreadUntilStopped) {
    Probe* probe = make("probe");
    // Work queued by a delivery is handled by the next pass, without outside help.
    bool chained = false;
    probe->onLater = [probe, &chained] {
        if (chained) return;
        chained = true;
        Variant value(2);
        add_runlater(probe, &value);
    };
    Variant early(1);
    ASSERT_TRUE(add_runlater(probe, &early));  // waits for the loop's first pass
    {
        LoopThread loop;
        ASSERT_TRUE(journal.waitForCount("probe", 2));
        EXPECT_TRUE(kiv::isEventLoopRunning());

        // Work queued from another thread wakes the loop.
        Variant late(3);
        ASSERT_TRUE(add_runlater(probe, &late));
        ASSERT_TRUE(journal.waitForCount("probe", 3));
        for (const auto& line : journal.lines()) EXPECT_EQ(line.thread, loop.id.load());
        loop.stop();
        EXPECT_FALSE(kiv::isEventLoopRunning());
    }
    // A later call runs a new loop.
    LoopThread again;
    Variant more(4);
    ASSERT_TRUE(add_runlater(probe, &more));
    ASSERT_TRUE(journal.waitForCount("probe", 4));
    EXPECT_EQ(journal.of("probe"),
              (std::vector<std::string>{"later:1", "later:2", "later:3", "later:4"}));
}

TEST_F(EventLoopTest, AOneShotTimerDeliversOnceAndAZeroDelayIsRefused) {
    LoopThread loop;
    Probe* probe = make("probe");
    Variant value("tick");
    EXPECT_FALSE(add_timer_runlater(0, probe, &value));
    ASSERT_TRUE(add_timer_runlater(5, probe, &value));
    ASSERT_TRUE(journal.waitForCount("probe", 1));
    waitForMarker(40);
    EXPECT_EQ(journal.of("probe"), (std::vector<std::string>{"later:tick"}));
}

TEST_F(EventLoopTest, ATimerOfAReleasedComponentQueuesNothing) {
    LoopThread loop;
    Probe* doomed = make("doomed");
    Variant value("tick");
    ASSERT_TRUE(add_timer_runlater(20, doomed, &value));
    release(doomed);
    waitForMarker(60);
    EXPECT_TRUE(journal.of("doomed").empty());
}

TEST_F(EventLoopTest, APersistentTimerRepeatsUntilReplacedOrRemoved) {
    LoopThread loop;
    Probe* probe = make("probe");
    Variant first("A");
    Variant second("B");
    ASSERT_TRUE(add_persistent_timer_runlater(5, probe, &first));
    ASSERT_TRUE(waitForTimes("probe", "later:A", 2));

    // The second persistent timer of a component replaces the first.
    ASSERT_TRUE(add_persistent_timer_runlater(5, probe, &second));
    ASSERT_TRUE(waitForTimes("probe", "later:B", 2));
    const auto heard = journal.of("probe");
    const auto firstB = std::find(heard.begin(), heard.end(), "later:B");
    EXPECT_EQ(std::find(firstB, heard.end(), "later:A"), heard.end());

    remove_persistent_timer_runlater(probe);
    const size_t atRemoval = journal.of("probe").size();
    waitForMarker(60);
    // At most the one delivery already queued when the timer went.
    EXPECT_LE(journal.of("probe").size(), atRemoval + 1);
}

}  // namespace
