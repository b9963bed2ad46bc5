/*
 * Checks the log file byte for byte: its markers, record lines, level filter, escaping, size limit
 * with numbered backups, and the separate fatal log for severe records. A fixed clock makes the
 * expected text constant. The fixture's log writes into a temporary folder that also serves as its
 * data folder, the place for default paths and for severe records when no log is open. A log is
 * opened once, written to and closed, and after closing it stays closed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "file_testkit.h"
#include "kiv/log/logfile.h"
#include "kiv/support/format.h"
#include "tempdir.h"

namespace {

using kivtest::readText;
using kivtest::writeText;

namespace fs = std::filesystem;

// Date and time parts are not padded with zeros, and a blank line follows the marker.
const std::string kBegin = "[KIV LOG FILE BEGIN, 2024-3-5 7:8:9]:\r\n\r\n";
const std::string kEnd = "\r\n[KIV LOG FILE END]\r\n";
const std::string kFatalBegin = "[KIV FATAL LOG FILE BEGIN, 2024-3-5 7:8:9]:\r\n\r\n";
const std::string kFatalEnd = "\r\n[KIV FATAL LOG FILE END]\r\n";

kiv::platform::LocalTime fixedTime() {
    kiv::platform::LocalTime t;
    t.year = 2024;
    t.month = 3;
    t.day = 5;
    t.hour = 7;
    t.minute = 8;
    t.second = 9;
    return t;
}

bool endsWith(const std::string& text, const std::string& tail) {
    // Without the size test, the subtraction would wrap for a text shorter than the tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

class HostLogFileTest : public ::testing::Test {
protected:
    HostLogFileTest() : log_(&fixedTime, dir_.path()) {}

    std::string logPath() const { return dir_.file("app.log"); }
    std::string fatalPath() const { return dir_.file("app_fatal.log"); }

    // Must be declared before log_, whose constructor takes its path; it also outlives log_, which
    // may still write when destroyed.
    kivtest::TempDir dir_;
    kiv::LogFile log_;
};

TEST_F(HostLogFileTest, WritesMarkersAndRecordLinesByteForByte) {
    log_.open(logPath().c_str(), false);
    EXPECT_TRUE(log_.writeRecordLine(L"Bundle", L"加载完成", 3.0f));
    EXPECT_TRUE(log_.writeRecordLine(L"信号槽", L"detail", 4.25f));
    log_.writeFreeLine("free text 42");
    log_.close();
    EXPECT_EQ(readText(logPath()), kBegin +
                                       "[Bundle:3.00, 2024-3-5 7:8:9] 加载完成\r\n"
                                       "[信号槽:4.25, 2024-3-5 7:8:9] detail\r\n"
                                       "free text 42\r\n" +
                                       kEnd);
    // The fatal log is not created until a severe record arrives.
    EXPECT_FALSE(fs::exists(fatalPath()));
}

TEST_F(HostLogFileTest, SevereRecordsAlsoReachTheFatalLog) {
    struct Case {
        float level;
        bool fatal;
    };
    // Levels below 3 are severe. 2.9999 prints as 3.00 and still counts, so the decision uses the
    // number and not its printed form.
    const Case cases[] = {
        {0.0f, true}, {2.0f, true}, {2.9999f, true}, {3.0f, false}, {5.0f, false}};
    log_.open(logPath().c_str(), false);
    std::string expectedFatal = kFatalBegin;
    for (const Case& c : cases) {
        ASSERT_TRUE(log_.writeRecordLine(L"ch", L"x", c.level));
        if (c.fatal) {
            expectedFatal += "[ch:" + kiv::formatString("%.2f", static_cast<double>(c.level)) +
                             ", 2024-3-5 7:8:9] x\r\n";
        }
    }
    log_.close();
    EXPECT_EQ(readText(fatalPath()), expectedFatal + kFatalEnd);
}

TEST_F(HostLogFileTest, RecordsAboveTheLogLevelAreRefused) {
    log_.open(logPath().c_str(), false);
    // Higher numbers mean more detail. Before setLogLevel is called, 5.5 is refused, while the
    // test above shows 5.0 accepted.
    EXPECT_FALSE(log_.writeRecordLine(L"ch", L"too detailed", 5.5f));
    log_.setLogLevel(1.0f);
    EXPECT_FALSE(log_.writeRecordLine(L"ch", L"warning", 2.0f));
    // A level equal to the limit passes.
    EXPECT_TRUE(log_.writeRecordLine(L"ch", L"error", 1.0f));
    log_.close();
    EXPECT_EQ(readText(logPath()), kBegin + "[ch:1.00, 2024-3-5 7:8:9] error\r\n" + kEnd);
}

TEST_F(HostLogFileTest, ControlCharactersInTextsAreEscaped) {
    log_.open(logPath().c_str(), false);
    // A raw line break would let a text put a false end marker on a line of its own. Tabs are
    // kept, as they do not break the line.
    log_.writeRecordLine(L"c\nh", L"a\r\n[KIV LOG FILE END]\x01\tb", 3.0f);
    log_.writeFreeLine("line\nbreak");
    log_.close();
    EXPECT_EQ(readText(logPath()), kBegin +
                                       "[c\\nh:3.00, 2024-3-5 7:8:9] "
                                       "a\\r\\n[KIV LOG FILE END]\\x01\tb\r\n"
                                       "line\\nbreak\r\n" +
                                       kEnd);
}

TEST_F(HostLogFileTest, AppendKeepsTheOldContentAndTruncateDropsIt) {
    writeText(logPath(), "earlier run\r\n");
    log_.open(logPath().c_str(), true);
    EXPECT_TRUE(log_.appendFlag());
    log_.close();
    EXPECT_EQ(readText(logPath()), "earlier run\r\n" + kBegin + kEnd);

    // A new object is needed because a closed one does not open again.
    kiv::LogFile again(&fixedTime, dir_.path());
    again.open(logPath().c_str(), false);
    again.close();
    EXPECT_EQ(readText(logPath()), kBegin + kEnd);
}

TEST_F(HostLogFileTest, SecondOpenChangesNothing) {
    log_.open(logPath().c_str(), false);
    log_.open(dir_.file("other.log").c_str(), true);
    // The first path stays in force and the second file is never created.
    EXPECT_EQ(log_.path(), logPath());
    EXPECT_FALSE(fs::exists(dir_.file("other.log")));
    EXPECT_TRUE(log_.appendFlag());  // the flag is remembered all the same
}

TEST_F(HostLogFileTest, OversizedFileIsMovedAsideBeforeOpening) {
    writeText(logPath(), std::string(11 * 1024 * 1024, 'o'));
    log_.open(logPath().c_str(), true);
    log_.close();
    EXPECT_EQ(fs::file_size(dir_.file("log_backup/0.log")), 11u * 1024 * 1024);
    // The old file is moved away before opening, so even append mode starts with just the begin
    // marker, without a line naming the backup.
    EXPECT_EQ(readText(logPath()), kBegin + kEnd);
}

TEST_F(HostLogFileTest, FileOfExactlyTheLimitStays) {
    writeText(logPath(), std::string(kiv::LogFile::kMaxSize, 'o'));
    log_.open(logPath().c_str(), true);
    // Only a size above the limit triggers the move, and the begin marker written by open() does
    // not trigger one either.
    EXPECT_FALSE(fs::exists(dir_.file("log_backup")));
}

TEST_F(HostLogFileTest, LineThatCrossesTheLimitEndsTheBackup) {
    // Leaves 10 bytes below the limit once open() has added the begin marker, so the next record
    // is sure to cross it.
    const std::string filler(kiv::LogFile::kMaxSize - kBegin.size() - 10, 'o');
    writeText(logPath(), filler);
    log_.open(logPath().c_str(), true);
    log_.writeRecordLine(L"ch", L"crossing", 3.0f);
    log_.writeRecordLine(L"ch", L"next", 3.0f);
    log_.close();

    const std::string backupPath = dir_.file("log_backup/0.log");
    // The crossing record is written out whole before the file is moved; the new file names its
    // backup and takes the next record.
    EXPECT_EQ(readText(backupPath),
              filler + kBegin + "[ch:3.00, 2024-3-5 7:8:9] crossing\r\n\r\n[BACKUP]\r\n");
    EXPECT_EQ(readText(logPath()), "[>> backup file: " + backupPath + "]\r\n\r\n" +
                                       "[ch:3.00, 2024-3-5 7:8:9] next\r\n" + kEnd);
}

TEST_F(HostLogFileTest, FreeLineThatCrossesTheLimitKeepsItsLineBreakInTheNewFile) {
    // After open() the file is exactly at the limit, so the first character of the free line
    // crosses it.
    writeText(logPath(), std::string(kiv::LogFile::kMaxSize - kBegin.size(), 'o'));
    log_.open(logPath().c_str(), true);
    log_.writeFreeLine("crossing");
    log_.close();
    EXPECT_TRUE(endsWith(readText(dir_.file("log_backup/0.log")), "crossing\r\n[BACKUP]\r\n"));
    // A free line's text and its line break are written separately. The move happens between them,
    // so the new file has a third line break after the two of its heading.
    EXPECT_EQ(readText(logPath()),
              "[>> backup file: " + dir_.file("log_backup/0.log") + "]\r\n\r\n\r\n" + kEnd);
}

TEST_F(HostLogFileTest, BackupNumbersContinueAndOnlyOwnBackupsAreDeleted) {
    fs::create_directories(dir_.file("log_backup"));
    // Only plain numbers followed by .log count as backups. The highest is 7, so the next is 8;
    // reading 12abc.log as 12 would have given 13.
    for (const char* name : {"3.log", "7.log", "notes.txt", "12abc.log", "08.log", "9.txt"}) {
        writeText(dir_.file(std::string("log_backup/") + name), name);
    }
    writeText(logPath(), "current");
    log_.open(logPath().c_str(), false);
    log_.backup(false);

    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.file("log_backup"))) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order. Sorting is by character, which puts 12abc.log before
    // 3.log.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"08.log", "12abc.log", "3.log", "7.log", "8.log",
                                               "9.txt", "notes.txt"}));
}

TEST_F(HostLogFileTest, AtMostTenBackupsAreKept) {
    fs::create_directories(dir_.file("log_backup"));
    for (int n = 0; n <= 11; ++n) {
        writeText(dir_.file("log_backup/" + std::to_string(n) + ".log"), "old");
    }
    writeText(logPath(), "current");
    log_.backup(false);  // no file open: nothing known yet
    EXPECT_TRUE(fs::exists(logPath()));

    log_.open(logPath().c_str(), true);
    log_.backup(true);
    log_.close();
    // The new backup is number 12, making 13 in all, so the three lowest go and 3 to 12 remain.
    // The order must be numeric, because as text 10.log comes before 2.log.
    for (int n = 0; n <= 2; ++n)
        EXPECT_FALSE(fs::exists(dir_.file("log_backup/" + std::to_string(n) + ".log")));
    for (int n = 3; n <= 11; ++n)
        EXPECT_TRUE(fs::exists(dir_.file("log_backup/" + std::to_string(n) + ".log")));
    EXPECT_EQ(readText(dir_.file("log_backup/12.log")), "current" + kBegin + "\r\n[BACKUP]\r\n");
}

TEST_F(HostLogFileTest, WithoutALogFileSevereRecordsGoToTheDataFolder) {
    // Accepted by its level, so the answer is true, though with no log open this record is written
    // nowhere.
    EXPECT_TRUE(log_.writeRecordLine(L"ch", L"detail", 4.0f));
    EXPECT_TRUE(log_.writeRecordLine(L"ch", L"failure", 0.0f));
    log_.close();
    EXPECT_EQ(readText(dir_.file("kiv_fatal.log")),
              kFatalBegin + "[ch:0.00, 2024-3-5 7:8:9] failure\r\n" + kFatalEnd);
}

TEST_F(HostLogFileTest, FatalLogCollectsTheRunsOneAfterAnother) {
    for (int run = 0; run < 2; ++run) {
        // Nothing calls close() here: the destructor at the end of each round must write the end
        // marker. The fatal log is appended to, so the second run follows the first.
        kiv::LogFile file(&fixedTime, dir_.path());
        file.open(logPath().c_str(), true);
        file.writeRecordLine(L"ch", L"run", 1.0f);
    }
    const std::string block = kFatalBegin + "[ch:1.00, 2024-3-5 7:8:9] run\r\n" + kFatalEnd;
    EXPECT_EQ(readText(fatalPath()), block + block);
}

TEST_F(HostLogFileTest, DefaultPathNeedsAnApplicationName) {
    log_.open(nullptr, false);
    // A failed open does not use up the object, which can still be opened once a name is set.
    EXPECT_FALSE(log_.isOpen());
    EXPECT_EQ(log_.path(), "");

    fs::create_directories(dir_.file("pxlt"));
    log_.setApplicationName("pxlt");
    log_.open(nullptr, false);
    EXPECT_TRUE(log_.isOpen());
    // The default path is the data folder, then the application name as folder and as file name.
    EXPECT_EQ(log_.path(), dir_.file("pxlt/pxlt.log"));
}

TEST_F(HostLogFileTest, NothingIsWrittenAfterClose) {
    log_.open(logPath().c_str(), false);
    log_.close();
    // Has no effect after close(): a real reopening would have emptied the file and left it
    // without an end marker.
    log_.open(logPath().c_str(), false);
    log_.writeRecordLine(L"ch", L"late", 0.0f);
    EXPECT_EQ(readText(logPath()), kBegin + kEnd);
    // Even a record of level 0 is dropped once the log is closed.
    EXPECT_FALSE(fs::exists(fatalPath()));
}

TEST_F(HostLogFileTest, LinesOfConcurrentWritersNeverInterleave) {
    log_.open(logPath().c_str(), false);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([this, t] {
            // Each thread repeats its own letter, a to d, so a mixed line shows up as a line with
            // two letters.
            const std::wstring text(200, static_cast<wchar_t>(L'a' + t));
            for (int i = 0; i < 200; ++i) log_.writeRecordLine(L"ch", text, 3.0f);
        });
    }
    // The writers must finish before close(), as later records would be dropped and the count
    // would fall short.
    for (std::thread& w : writers) w.join();
    log_.close();

    std::ifstream in(logPath(), std::ios::binary);
    std::string line;
    int records = 0;
    while (std::getline(in, line)) {
        // Skips the markers and blank lines, which are not records.
        if (line.rfind("[ch:", 0) != 0) continue;
        ++records;
        const std::string text = line.substr(line.find("] ") + 2);
        // The file is read in binary, so getline removes "\n" and leaves the "\r".
        EXPECT_EQ(text, std::string(200, text[0]) + "\r");
    }
    // 4 threads with 200 records each give 800, so none was lost either.
    EXPECT_EQ(records, 800);
}

}  // namespace
