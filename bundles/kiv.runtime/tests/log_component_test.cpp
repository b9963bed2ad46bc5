/*
 * Tests the log from the writing of a record to the places it ends up in: the log file, the fatal
 * log, the channel kept in memory and the signals to listeners. The fixture gives each test its
 * own log over a file in a temporary folder, with a fixed clock so that whole files can be
 * compared as text. A record is first held against the log level and the on/off switch; a refused
 * one reaches none of these places. The last test uses the log shared by the process and puts its
 * level back.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "file_testkit.h"
#include "kiv/log/log.h"
#include "kiv/log/logfile.h"
#include "kiv/runtime/logcomponent.h"
#include "log_testkit.h"
#include "tempdir.h"

namespace {

using kivtest::readText;

// Must agree with fixedLogTime below. Month, day and time are written without leading zeros, so
// 06:07:08 appears as 6:7:8.
const std::string kLogBegin = "[KIV LOG FILE BEGIN, 2025-11-4 6:7:8]:\r\n\r\n";

// Handed to LogFile as its clock, so each time stamp in a test is the same.
kiv::platform::LocalTime fixedLogTime() {
    kiv::platform::LocalTime t;
    t.year = 2025;
    t.month = 11;
    t.day = 4;
    t.hour = 6;
    t.minute = 7;
    t.second = 8;
    return t;
}

// A log of its own, writing into a log file with a fixed clock in a temporary folder.
class LogComponentTest : public ::testing::Test {
protected:
    // Members are built in the order they are declared: the folder must exist before the file gets
    // its path, and the file before the log that writes to it.
    LogComponentTest() : file_(&fixedLogTime, dir_.path()), log_(file_) {
        file_.open(logPath().c_str(), false);
    }

    std::string logPath() const { return dir_.file("app.log"); }
    // The tests open just app.log; the log file derives this second name from it.
    std::string fatalPath() const { return dir_.file("app_fatal.log"); }
    std::string lines() const { return readText(logPath()).substr(kLogBegin.size()); }

    kivtest::TempDir dir_;
    kiv::LogFile file_;
    kiv::Log log_;
};

TEST_F(LogComponentTest, AcceptedRecordsReachFileFatalLogAndChannel) {
    EXPECT_TRUE(log_.writeRecord(L"Bundle", L"已加载 kiv.gui", 3, true));
    EXPECT_TRUE(log_.writeRecord(L"Bundle", L"open failed: a.so", 1, true));
    // Level -3 is raised to 0, and a level of 0 also goes to the fatal log. The 7 below lies above
    // the default log level of 5 and is refused.
    EXPECT_TRUE(log_.writeRecord(L"信号槽", L"bad\r\nline", -3, true));
    EXPECT_FALSE(log_.writeRecord(L"Bundle", L"detail", 7, true));

    // Line breaks inside a text are written as visible escapes, so each record stays on one line
    // of the file.
    const std::string expected =
        "[Bundle:3.00, 2025-11-4 6:7:8] 已加载 kiv.gui\r\n"
        "[Bundle:1.00, 2025-11-4 6:7:8] open failed: a.so\r\n"
        "[信号槽:0.00, 2025-11-4 6:7:8] bad\\r\\nline\r\n";
    EXPECT_EQ(readText(logPath()), kLogBegin + expected);
    // Holds the records of levels 1 and 0 but not the one of level 3, under a heading of its own.
    EXPECT_EQ(readText(fatalPath()),
              "[KIV FATAL LOG FILE BEGIN, 2025-11-4 6:7:8]:\r\n\r\n"
              "[Bundle:1.00, 2025-11-4 6:7:8] open failed: a.so\r\n"
              "[信号槽:0.00, 2025-11-4 6:7:8] bad\\r\\nline\r\n");

    // Three records went to this channel, but the one of level 7 was refused.
    EXPECT_EQ(log_.recordCountOfChannel(L"Bundle"), 2);
    std::wstring text;
    float level = -1;
    ASSERT_TRUE(log_.getRecordByIndex(L"信号槽", 0, text, level));
    EXPECT_EQ(text, L"bad\r\nline");  // the channel keeps the text as given
    EXPECT_EQ(level, 0.0f);

    file_.close();
    // The end mark is written on closing, so the comparison above had to come before it.
    EXPECT_EQ(readText(logPath()), kLogBegin + expected + "\r\n[KIV LOG FILE END]\r\n");
}

TEST_F(LogComponentTest, LevelsAreClampedAndFilteredByTheLogLevel) {
    struct Case {
        float logLevel;  // negative: leave the default
        float level;
        bool accepted;
        float kept;
        float levelAfter;
    };
    // The log level loses its sign and is capped at 10: -12 becomes 12 and then 10, and -2.5
    // becomes 2.5. A record's level is raised to 0 if negative and passes up to and including the
    // log level, so 5.0 passes at 5 and 5.01 does not.
    const Case cases[] = {
        {-1, 5.0f, true, 5.0f, 5.0f},    {-1, 5.01f, false, 0, 5.0f},
        {-1, -3.0f, true, 0.0f, 5.0f},   {-1, 0.0f, true, 0.0f, 5.0f},
        {10, 10.0f, true, 10.0f, 10.0f}, {-12, 10.0f, true, 10.0f, 10.0f},
        {25, 12.0f, false, 0, 10.0f},    {2, 2.5f, false, 0, 2.0f},
        {-2.5f, 2.5f, true, 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        // A new log for each case starts with the default level and without channels, so index 0
        // can only be this case's record.
        kiv::Log log(file_);
        // Exactly -1 skips the call; the other negative values are passed on to test how they are
        // handled.
        if (c.logLevel != -1) log.setLevel(c.logLevel);
        SCOPED_TRACE(testing::Message() << "log level " << c.logLevel << ", level " << c.level);
        EXPECT_EQ(log.level(), c.levelAfter);
        EXPECT_EQ(log.writeRecord(L"c", L"t", c.level, true), c.accepted);
        std::wstring text;
        float kept = -1;
        EXPECT_EQ(log.getRecordByIndex(L"c", 0, text, kept), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(kept, c.kept);
        }
    }
}

TEST_F(LogComponentTest, RejectedRecordsLeaveNoTrace) {
    log_.setLevel(4);
    EXPECT_FALSE(log_.writeRecord(L"c", L"too detailed", 4.5f, true));
    log_.setEnable(false);
    // Level 0 passes at any log level, so this refusal comes from the switch alone.
    EXPECT_FALSE(log_.writeRecord(L"c", L"while off", 0, true));
    EXPECT_EQ(readText(logPath()), kLogBegin);
    // -1 shows that the refused writes did not even create the channel.
    EXPECT_EQ(log_.recordCountOfChannel(L"c"), -1);

    // Switching off stops writing only.
    EXPECT_TRUE(log_.defineChannel(L"c", "icon.warn"));
    EXPECT_EQ(log_.channelCount(), 1);
    log_.setEnable(true);
    EXPECT_TRUE(log_.writeRecord(L"c", L"back", 4, true));
    EXPECT_EQ(log_.recordCountOfChannel(L"c"), 1);
}

TEST_F(LogComponentTest, SavedRecordsAreAnnouncedWithTheirIndexes) {
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());
    for (const wchar_t* text : {L"a", L"b", L"c"}) log_.writeRecord(L"ch", text, 3, true);

    ASSERT_EQ(listener.events.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(listener.events[i].channel, L"ch");
        EXPECT_EQ(listener.events[i].index, i);
        // The listener could read the record at the moment it was told of it.
        EXPECT_TRUE(listener.events[i].readable);
    }
    EXPECT_EQ(listener.events[2].text, L"c");
    EXPECT_EQ(log_.recordCountOfChannel(L"ch"), 3);
    std::wstring text;
    float level;
    // Valid indexes run from 0 to 2; the count itself and -1 are both refused.
    EXPECT_FALSE(log_.getRecordByIndex(L"ch", 3, text, level));
    EXPECT_FALSE(log_.getRecordByIndex(L"ch", -1, text, level));
    EXPECT_EQ(log_.recordCountOfChannel(L"unknown"), -1);
}

TEST_F(LogComponentTest, UnsavedRecordIsReadableOnlyDuringItsAnnouncement) {
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());
    EXPECT_TRUE(log_.writeRecord(L"lua", L"print", 3, false));

    ASSERT_EQ(listener.events.size(), 1u);
    // The record does have an index while it is announced, and is taken out again afterwards.
    EXPECT_EQ(listener.events[0].index, 0);
    EXPECT_TRUE(listener.events[0].readable);
    EXPECT_EQ(listener.events[0].text, L"print");
    EXPECT_EQ(log_.recordCountOfChannel(L"lua"), 0);  // the channel stays, empty
    EXPECT_EQ(log_.channelCount(), 1);
    // Not keeping a record concerns the channel only; the file still gets its line.
    EXPECT_NE(readText(logPath()).find("] print\r\n"), std::string::npos);
}

TEST_F(LogComponentTest, UnsavedRecordGoesEvenWhenAListenerLoggedMeanwhile) {
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());
    listener.afterAdd = [&](const kivtest::LogListener::Event& event) {
        // The test on the text also ends the recursion: writing "kept" calls this function again,
        // and then nothing more is logged.
        if (event.text == L"unsaved") log_.writeRecord(L"ch", L"kept", 3, true);
    };
    log_.writeRecord(L"ch", L"first", 3, true);
    log_.writeRecord(L"ch", L"unsaved", 3, false);

    // The channel held first, unsaved and kept at 0, 1 and 2. Taking out the last record would
    // drop the wrong one; "unsaved" must go, which moves "kept" to index 1.
    ASSERT_EQ(log_.recordCountOfChannel(L"ch"), 2);
    std::wstring text;
    float level;
    ASSERT_TRUE(log_.getRecordByIndex(L"ch", 1, text, level));
    EXPECT_EQ(text, L"kept");
}

TEST_F(LogComponentTest, ChannelOperationsSendTheirSignals) {
    kivtest::LogListener listener(log_);
    ASSERT_TRUE(listener.connectAll());

    EXPECT_FALSE(log_.setCurrentChannel(L"missing"));
    EXPECT_TRUE(log_.defineChannel(L"b", "icon.b"));  // no signal
    EXPECT_TRUE(log_.defineChannel(L"a", "icon.a"));
    // Defining a known channel again is accepted and, like the first time, sends no signal.
    EXPECT_TRUE(log_.defineChannel(L"b", "icon.b2"));
    EXPECT_TRUE(log_.setCurrentChannel(L"b"));
    log_.clearChannel(L"a");
    log_.clearChannel(L"a");  // gone already: nothing
    log_.clearAll();
    log_.clearAll();  // announced also when empty

    // The failed setCurrentChannel, the three definitions and the second clearing of "a" are
    // missing from this list.
    EXPECT_EQ(listener.kinds(), (std::vector<std::string>{"current", "remove", "clear", "clear"}));
    EXPECT_EQ(listener.events[0].channel, L"b");
    EXPECT_EQ(listener.events[1].channel, L"a");
    EXPECT_EQ(log_.channelCount(), 0);
}

TEST_F(LogComponentTest, QueriesAnswerNamesIconsAndTotals) {
    log_.defineChannel(L"b", "icon.b");
    log_.writeRecord(L"c", L"1", 3, true);
    log_.writeRecord(L"a", L"2", 3, true);
    log_.writeRecord(L"a", L"3", 3, true);

    // Starts with an entry to show that names are appended to the list and not put in its place.
    std::vector<std::wstring> names{L"kept"};
    ASSERT_TRUE(log_.getChannels(names));
    // The channels come in sorted order, not in the order b, c, a in which they were made.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"a", L"b", L"c"}));
    std::string icon = "x";
    EXPECT_TRUE(log_.getChannelIconId(L"b", icon));
    EXPECT_EQ(icon, "icon.b");
    // This channel was created by a write and has no icon, yet it exists, so the query succeeds
    // and replaces the earlier answer.
    EXPECT_TRUE(log_.getChannelIconId(L"a", icon));
    EXPECT_EQ(icon, "");
    EXPECT_FALSE(log_.getChannelIconId(L"z", icon));
    // Two records in a and one in c; b was defined without any.
    EXPECT_EQ(log_.recordCount(), 3);
}

TEST_F(LogComponentTest, SignalConnectionsFollowConnectAndDisconnect) {
    kivtest::LogListener listener(log_);
    // 4 is not one of the signal types, so the connection is refused, as it is for a missing
    // receiver or an unknown slot.
    EXPECT_FALSE(log_.connectSignal(static_cast<kiv::LogSignalType>(4), &listener, "onAdd"));
    EXPECT_FALSE(log_.connectSignal(kiv::LOG_SIGNAL_ADD_RECORD, nullptr, "onAdd"));
    EXPECT_FALSE(log_.connectSignal(kiv::LOG_SIGNAL_ADD_RECORD, &listener, "noSuchSlot"));
    // Shows that none of the refused connections took effect after all.
    log_.writeRecord(L"c", L"1", 3, true);
    EXPECT_TRUE(listener.events.empty());

    ASSERT_TRUE(log_.connectSignal(kiv::LOG_SIGNAL_ADD_RECORD, &listener, "onAdd"));
    log_.writeRecord(L"c", L"2", 3, true);
    // Takes the same signal, receiver and slot as the connection it ends.
    log_.disconnectSignal(kiv::LOG_SIGNAL_ADD_RECORD, &listener, "onAdd");
    log_.writeRecord(L"c", L"3", 3, true);
    ASSERT_EQ(listener.events.size(), 1u);
    EXPECT_EQ(listener.events[0].text, L"2");
}

TEST_F(LogComponentTest, AfterShutdownEveryCallAnswersNotAvailable) {
    log_.writeRecord(L"c", L"1", 3, true);
    log_.shutdown();
    std::vector<std::wstring> names;
    std::string icon;
    std::wstring text;
    float level;
    EXPECT_FALSE(log_.writeRecord(L"c", L"2", 3, true));
    EXPECT_FALSE(log_.defineChannel(L"d", "i"));
    EXPECT_FALSE(log_.setCurrentChannel(L"c"));
    // Numbers need their own "not available" value: 0 for the channels, and -1 for the records of
    // a channel that had one before.
    EXPECT_EQ(log_.channelCount(), 0);
    EXPECT_FALSE(log_.getChannels(names));
    EXPECT_FALSE(log_.getChannelIconId(L"c", icon));
    EXPECT_EQ(log_.recordCountOfChannel(L"c"), -1);
    EXPECT_FALSE(log_.getRecordByIndex(L"c", 0, text, level));
    EXPECT_EQ(readText(logPath()).find("] 2"), std::string::npos);
}

// The runtime's own log, owned by the thread that loaded the library (this one).
TEST(LogEntries, ProcessLogKeepsRecordsOfTheLoadingThread) {
    const std::wstring channel = L"log_test.process";
    // The log belongs to the whole process, so records left from earlier in the same run are
    // cleared first.
    kiv::logClearChannel(channel);
    EXPECT_TRUE(kiv::logWriteRecord(channel, L"one", 3, true));
    EXPECT_TRUE(kiv::logWriteRecord(channel, L"two", 4));  // not kept by default
    EXPECT_FALSE(kiv::logWriteRecord(channel, L"three", 9, true));
    // Just "one" counts: "two" was written but not kept, and "three" lay above the log level.
    EXPECT_EQ(kiv::logRecordCountOfChannel(channel), 1);
    EXPECT_TRUE(kiv::logSetCurrentChannel(channel));
    kiv::logClearChannel(channel);
    // Clearing removes the channel itself, hence -1 and not 0.
    EXPECT_EQ(kiv::logRecordCountOfChannel(channel), -1);

    // The level is shared with whatever else runs in this process, so it is restored at the end.
    const float saved = kiv::logLevel();
    kiv::logSetLevel(-12);
    EXPECT_EQ(kiv::logLevel(), 10.0f);
    kiv::logSetLevel(saved);
}

}  // namespace
