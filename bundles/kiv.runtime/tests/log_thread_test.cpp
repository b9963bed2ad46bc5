/*
 * Checks what happens when threads other than its owner use a kiv::Log. A worker's call writes the
 * file line at once, while the change to the channels is queued until the owner's thread runs
 * kiv_runlater_run or lets the host serve. Most tests run the worker to its end first, check that
 * only the file has changed, then deliver and compare channel contents, listener events and file
 * text. One test has writers, a reader and the delivery running at the same time instead.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "eventslot_testkit.h"
#include "file_testkit.h"
#include "kiv/log/logfile.h"
#include "kiv/runtime/logcomponent.h"
#include "kiv/tasks/runlater.h"
#include "log_testkit.h"
#include "tempdir.h"

namespace {

using kivtest::readText;

// A channel the log does not know has the count -1, so the loop does not run and the result is
// empty. An index that cannot be read is left out instead of giving an empty text.
std::vector<std::wstring> textsOf(const kiv::Log& log, const std::wstring& channel) {
    std::vector<std::wstring> out;
    const int count = log.recordCountOfChannel(channel);
    for (int i = 0; i < count; ++i) {
        std::wstring text;
        float level;
        if (log.getRecordByIndex(channel, i, text, level)) out.push_back(text);
    }
    return out;
}

// The join makes the worker's writes to captured locals visible to the caller, so the tests can
// use plain bools for results.
void runOn(const std::function<void()>& work) {
    std::thread worker(work);
    worker.join();
}

// A log of its own, owned by the test's thread, with a log file in a temporary folder.
class LogThreadTest : public ::testing::Test {
protected:
    LogThreadTest() : file_(&kiv::platform::localNow, dir_.path()), log_(file_) {
        file_.open(dir_.file("app.log").c_str(), false);
    }
    std::string fileText() const { return readText(dir_.file("app.log")); }

    // The order of these three members matters: file_ takes the folder's path and log_ takes
    // file_. Destruction runs the other way, so the folder outlives the log file and the log.
    kivtest::TempDir dir_;
    kiv::LogFile file_;
    kiv::Log log_;
};

TEST_F(LogThreadTest, WorkerRecordReachesFileAtOnceAndChannelOnDelivery) {
    kivtest::RunLaterHost host;
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());
    bool queued = false;
    std::thread::id signalThread;

    runOn([&] { queued = log_.writeRecord(L"ch", L"from worker", 3, true); });
    EXPECT_TRUE(queued);
    EXPECT_NE(fileText().find("] from worker\r\n"), std::string::npos);
    // -1 means that the channel does not exist yet: the worker's call has not even created it.
    EXPECT_EQ(log_.recordCountOfChannel(L"ch"), -1);
    EXPECT_TRUE(listener.events.empty());

    // The owner's own records come first in the channel; the file keeps the call order.
    log_.writeRecord(L"ch", L"from owner", 3, true);
    kiv_runlater_run();
    EXPECT_EQ(textsOf(log_, L"ch"), (std::vector<std::wstring>{L"from owner", L"from worker"}));
    EXPECT_LT(fileText().find("from worker"), fileText().find("from owner"));
    ASSERT_EQ(listener.events.size(), 2u);
    EXPECT_EQ(listener.events[1].index, 1);
    EXPECT_EQ(listener.events[1].text, L"from worker");
}

TEST_F(LogThreadTest, WorkerChannelOperationsAreCarriedOutInCallOrder) {
    kivtest::RunLaterHost host;
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());
    log_.writeRecord(L"old", L"x", 3, true);

    runOn([&] {
        EXPECT_TRUE(log_.defineChannel(L"a", "icon.a"));
        EXPECT_TRUE(log_.writeRecord(L"a", L"1", 3, false));
        EXPECT_TRUE(log_.setCurrentChannel(L"a"));
        log_.clearChannel(L"old");
        EXPECT_TRUE(log_.setCurrentChannel(L"old"));  // gone by the time it is carried out
    });
    EXPECT_EQ(log_.channelCount(), 1);  // nothing carried out yet
    kiv_runlater_run();

    // The first add is the owner's record in old. The worker's five calls give only add, current
    // and remove: defineChannel sends the listener nothing, and the last setCurrentChannel finds
    // its channel cleared.
    EXPECT_EQ(listener.kinds(), (std::vector<std::string>{"add", "add", "current", "remove"}));
    EXPECT_EQ(listener.events[1].text, L"1");
    std::string icon;
    EXPECT_TRUE(log_.getChannelIconId(L"a", icon));
    EXPECT_EQ(icon, "icon.a");
    // Record 1 was reported to the listener but is not kept in the channel; it was written with
    // false as the last argument.
    EXPECT_EQ(log_.recordCountOfChannel(L"a"), 0);

    runOn([&] { log_.clearAll(); });
    kiv_runlater_run();
    EXPECT_EQ(log_.channelCount(), 0);
    EXPECT_EQ(listener.kinds().back(), "clear");
}

TEST_F(LogThreadTest, WithoutHostCallbackWorkWaitsForTheNextDelivery) {
    auto& manager = kiv::RunLaterManager::instance();
    const kiv::RunLaterCallback saved = manager.callback();
    // With no callback writeRecord answers false, yet the work stays queued and comes out ahead of
    // the later record. The manager is shared by the whole process, so the saved callback goes
    // back before any check.
    manager.setCallback(nullptr);
    bool queued = true;
    runOn([&] { queued = log_.writeRecord(L"ch", L"early", 3, true); });
    manager.setCallback(saved);
    EXPECT_FALSE(queued);
    EXPECT_NE(fileText().find("] early\r\n"), std::string::npos);

    kivtest::RunLaterHost host;
    runOn([&] { queued = log_.writeRecord(L"ch", L"late", 3, true); });
    EXPECT_TRUE(queued);
    kiv_runlater_run();
    EXPECT_EQ(textsOf(log_, L"ch"), (std::vector<std::wstring>{L"early", L"late"}));
}

TEST_F(LogThreadTest, ManyWritersAndReadersAtOnce) {
    kivtest::RunLaterHost host;
    constexpr int kWriters = 4;
    constexpr int kRecords = 200;
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int w = 0; w < kWriters; ++w) {
        // w is captured by value because the loop changes it while the thread runs. What is
        // captured by reference outlives the threads, which are joined below.
        threads.emplace_back([&, w] {
            const std::wstring channel = L"w" + std::to_wstring(w);
            for (int i = 0; i < kRecords; ++i) {
                log_.writeRecord(channel, std::to_wstring(i), 3, true);
            }
        });
    }
    // A reader on another thread queries while the owner carries the records in.
    threads.emplace_back([&] {
        while (!stop) {
            std::vector<std::wstring> names;
            log_.getChannels(names);
            for (const std::wstring& name : names) {
                std::wstring text;
                float level;
                log_.getRecordByIndex(name, log_.recordCountOfChannel(name) - 1, text, level);
            }
        }
    });
    // The owner's thread delivers here until 4 * 200 = 800 records are in. The result is asserted
    // only after the joins: leaving the test with a joinable std::thread would end the process.
    const bool done = host.serveUntil([&] { return log_.recordCount() == kWriters * kRecords; });
    stop = true;
    for (std::thread& thread : threads) thread.join();
    kiv_runlater_run();

    ASSERT_TRUE(done);
    for (int w = 0; w < kWriters; ++w) {
        const std::vector<std::wstring> texts = textsOf(log_, L"w" + std::to_wstring(w));
        ASSERT_EQ(texts.size(), static_cast<size_t>(kRecords));
        for (int i = 0; i < kRecords; ++i) EXPECT_EQ(texts[i], std::to_wstring(i));
    }
    const std::string text = fileText();
    size_t lines = 0;
    // at + 2 steps over the pair just found, so each line end counts once: 2 + 4 * 200 = 802.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, 2u + kWriters * kRecords);  // the begin marker ends with two
}

TEST_F(LogThreadTest, QueuedWorkForADestroyedLogIsDropped) {
    kivtest::RunLaterHost host;
    // A log apart from the fixture's, so that it can be destroyed while its record is still
    // queued.
    auto log = std::make_unique<kiv::Log>(file_);
    runOn([&] { EXPECT_TRUE(log->writeRecord(L"ch", L"late", 3, true)); });
    log.reset();
    kiv_runlater_run();  // must not reach the destroyed log
    SUCCEED();
}

}  // namespace
