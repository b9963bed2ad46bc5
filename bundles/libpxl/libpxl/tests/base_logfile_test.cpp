/*
 * Drives kx::LogFile against real files in a temporary folder and compares the bytes left on disk.
 * The usual path is open, write, close (or leaving the scope, which also closes), then reading the
 * file back, because the end markers appear only at closing. Time stamps vary from run to run, so
 * exact comparisons first pass through maskNumbers. The rotation tests prepare an oversized file
 * or pass a small limit to the constructor, then look at what arrived in log_backup.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base_testsupport.h"
#include "kivtest/tempdir.h"
#include "kx/base/log.h"
#include "kx/base/logfile.h"

namespace {

using basetest::readFile;
using basetest::writeFile;

namespace fs = std::filesystem;

// The text with every run of digits replaced by "N"; a number with a leading zero becomes "0N".
std::string maskNumbers(const std::string& text) {
    // Copies other characters and collapses each digit run: "7:05 100%" becomes "N:0N N%". Keeping
    // "0N" apart from "N" lets a comparison notice zero padding, while a lone "0" still counts as
    // "N".
    std::string out;
    for (size_t i = 0; i < text.size();) {
        if (text[i] < '0' || text[i] > '9') {
            out += text[i++];
            continue;
        }
        const size_t start = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        out += (text[start] == '0' && i - start > 1) ? "0N" : "N";
    }
    return out;
}

// A masked date and time. With no "0N" in it, a stamp padded as 05 would not match.
const std::string kStamp = "N-N-N N:N:N";

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(BaseLogFile, WritesMarkersLinesAndFatalLog) {
    kivtest::TempDir dir;
    {
        kx::LogFile log;
        log.open(dir.file("app.log"), false);
        ASSERT_TRUE(log.isOpen());
        // The %s must come out literally, which shows that the text is not used as a format
        // string. The 100 before it turns into N under the mask.
        log.write(L"Data", L"hello 数据 100%s", 3);
        log.write(L"Empty", L"", 3);
        log.write(L"BlockRef", L"broken", 2);
    }  // closing writes the end markers

    EXPECT_EQ(maskNumbers(readFile(dir.file("app.log"))),
              "[PXL LOG FILE BEGIN, " + kStamp + "]:\r\n\r\n" + "[Data:N, " + kStamp +
                  "] hello \xE6\x95\xB0\xE6\x8D\xAE N%s\r\n" + "[Empty:N, " + kStamp + "] \r\n" +
                  "[BlockRef:N, " + kStamp + "] broken\r\n" + "\r\n[PXL LOG FILE END]\r\n");
    // The second file takes its name from the first, app.log giving app_fatal.log. Of the three
    // lines just the one of level 2 is in it; the level 3 lines go to the main log alone.
    EXPECT_EQ(maskNumbers(readFile(dir.file("app_fatal.log"))),
              "[PXL FATAL LOG FILE BEGIN, " + kStamp + "]:\r\n\r\n" + "[BlockRef:N, " + kStamp +
                  "] broken\r\n" + "\r\n[PXL FATAL LOG FILE END]\r\n");
    // The levels themselves.
    const std::string log = readFile(dir.file("app.log"));
    // Masking turned the levels into N, so they are looked up in the raw text.
    EXPECT_NE(log.find("[Data:3, "), std::string::npos);
    EXPECT_NE(log.find("[BlockRef:2, "), std::string::npos);
}

TEST(BaseLogOrigin, NamesTheSourceFromTheTreeNotFromTheBuildMachine) {
    struct Case {
        const char* file;
        const wchar_t* origin;
    };
    // The path is cut at the last "bundles/", as the second case with two of them shows. A path
    // without that folder is kept whole, and a null file name gives the same result as an empty
    // one.
    const Case cases[] = {
        {"/home/x/src/bundles/libpxl/libpxl/kx/timer/timerman.cpp",
         L"[bundles/libpxl/libpxl/kx/timer/timerman.cpp , 7] "},
        {"/a/bundles/old/bundles/libpxl/kx/x.cpp", L"[bundles/libpxl/kx/x.cpp , 7] "},
        {"kx/base/log.cpp", L"[kx/base/log.cpp , 7] "},
        {"", L"[ , 7] "},
        {nullptr, L"[ , 7] "},
    };
    for (const Case& c : cases) EXPECT_EQ(kx::logOrigin(c.file, 7), c.origin);
}

TEST(BaseLogFile, AppendKeepsAndTruncateDropsOldLines) {
    for (const bool append : {true, false}) {
        kivtest::TempDir dir;
        writeFile(dir.file("a.log"), "old line\r\n");
        kx::LogFile log;
        log.open(dir.file("a.log"), append);
        log.close();
        const std::string text = readFile(dir.file("a.log"));
        // rfind with position 0 tests for a prefix. When appending, the old line must be followed
        // directly by the new begin marker; when truncating, the marker is the first thing in the
        // file.
        EXPECT_EQ(text.rfind("old line\r\n[PXL LOG FILE BEGIN", 0) == 0, append) << text;
        EXPECT_EQ(text.rfind("[PXL LOG FILE BEGIN", 0) == 0, !append) << text;
    }
}

TEST(BaseLogFile, NothingIsWrittenAfterClose) {
    kivtest::TempDir dir;
    kx::LogFile log;
    log.open(dir.file("a.log"), false);
    log.close();
    const std::string closed = readFile(dir.file("a.log"));
    log.write(L"Late", L"line", 1);
    // A closed log cannot be opened again: this call must leave no b.log behind.
    log.open(dir.file("b.log"), false);
    EXPECT_EQ(readFile(dir.file("a.log")), closed);
    EXPECT_FALSE(fs::exists(dir.file("b.log")));
    EXPECT_FALSE(fs::exists(dir.file("a_fatal.log")));
}

TEST(BaseLogFile, OversizedFileIsMovedAsideWhenOpened) {
    // 10485760 is 10 * 1024 * 1024, and the second size is one byte more. The limit itself is
    // still allowed, since only a size above kSizeLimit counts as too large.
    for (const std::uintmax_t size : {10485760ull, 10485761ull}) {
        kivtest::TempDir dir;
        writeFile(dir.file("big.log"), "x");
        fs::resize_file(dir.file("big.log"), size);
        kx::LogFile log;
        log.open(dir.file("big.log"), true);
        log.close();
        const bool rotated = size > kx::LogFile::kSizeLimit;
        EXPECT_EQ(fs::exists(dir.file("log_backup/0.log")), rotated) << size;
        if (rotated) {
            EXPECT_EQ(fs::file_size(dir.file("log_backup/0.log")), size);
            EXPECT_EQ(readFile(dir.file("big.log")).rfind("[PXL LOG FILE BEGIN", 0), 0u);
        } else {
            // Not rotated, so the markers were appended to the existing bytes.
            EXPECT_GT(fs::file_size(dir.file("big.log")), size);
        }
    }
}

TEST(BaseLogFile, RotatesWhileOpenPastTheLimit) {
    kivtest::TempDir dir;
    kx::LogFile log(300);
    log.open(dir.file("run.log"), false);
    for (int i = 0; i < 6; ++i) log.write(L"Data", L"a line of some length", 3);
    log.close();

    const std::string backup = readFile(dir.file("log_backup/0.log"));
    EXPECT_EQ(backup.rfind("[PXL LOG FILE BEGIN", 0), 0u);
    EXPECT_NE(backup.find("\r\n[BACKUP]\r\n"), std::string::npos);
    EXPECT_GT(backup.size(), 300u);
    const std::string current = readFile(dir.file("run.log"));
    // A file started by rotation in mid-run opens with a pointer to its backup instead of the
    // begin marker. Rotation during open, tested above, does write the begin marker first.
    const std::string header = "[>> backup file: " + dir.file("log_backup/0.log") + "]\r\n\r\n";
    EXPECT_EQ(current.rfind(header, 0), 0u) << current;
    EXPECT_EQ(current.find("PXL LOG FILE BEGIN"), std::string::npos);
}

TEST(BaseLogFile, KeepsTheNewestBackupsAndDropsStrayFiles) {
    kivtest::TempDir dir;
    fs::create_directory(dir.file("log_backup"));
    for (int i = 0; i <= 9; ++i)
        writeFile(dir.file("log_backup/" + std::to_string(i) + ".log"), "b");
    writeFile(dir.file("log_backup/readme.txt"), "stray");
    writeFile(dir.file("big.log"), std::string(64, 'x'));

    kx::LogFile log(32);
    // The new backup gets the highest number plus one: 0 to 9 exist, so it becomes 10.log. Ten
    // backups are kept, so 0.log goes, and readme.txt is removed as well.
    log.open(dir.file("big.log"), true);
    log.close();

    std::set<std::string> expected;
    for (int i = 1; i <= 10; ++i) expected.insert(std::to_string(i) + ".log");
    EXPECT_EQ(namesIn(dir.file("log_backup")), expected);
    // The numbers must be compared as numbers, since 10.log sorts before 2.log as text. The moved
    // file keeps its 64 bytes with no [BACKUP] marker added.
    EXPECT_EQ(readFile(dir.file("log_backup/10.log")), std::string(64, 'x'));
}

TEST(BaseLogFile, BackupNumberIsReadFromTheLeadingDigits) {
    kivtest::TempDir dir;
    fs::create_directory(dir.file("log_backup"));
    writeFile(dir.file("log_backup/7abc.log"), "b");
    writeFile(dir.file("big.log"), std::string(64, 'x'));
    kx::LogFile log(32);
    // 7abc.log counts as number 7, so the next backup is 8.log, and the oddly named file survives
    // the cleanup.
    log.open(dir.file("big.log"), true);
    log.close();
    EXPECT_EQ(namesIn(dir.file("log_backup")), (std::set<std::string>{"7abc.log", "8.log"}));
}

TEST(BaseLogFile, LinesFromManyThreadsNeverInterleave) {
    kivtest::TempDir dir;
    {
        kx::LogFile log;
        log.open(dir.file("mt.log"), false);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&log, t] {
                // Each thread has its own letter and its own length, 40 to 43, so a line mixed
                // from two threads or cut short fails the exact comparison below.
                const std::wstring text(40 + t, wchar_t(L'a' + t));
                for (int i = 0; i < 200; ++i) log.write(L"T", text, 3);
            });
        // Joined inside the scope, so that no thread still writes when the log is destroyed.
        for (auto& thread : threads) thread.join();
    }
    std::istringstream lines(readFile(dir.file("mt.log")));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        // Skips the markers and blank lines.
        if (line.rfind("[T:", 0) != 0) continue;
        const size_t body = line.find("] ") + 2;
        const int t = line[body] - 'a';
        ASSERT_TRUE(t >= 0 && t < 4) << line;
        EXPECT_EQ(maskNumbers(line.substr(0, body)), "[T:N, " + kStamp + "] ");
        // getline splits at "\n", so the "\r" of the line ending is still attached.
        EXPECT_EQ(line.substr(body), std::string(40 + t, char('a' + t)) + "\r") << line;
        ++count;
    }
    // 4 threads with 200 lines each: nothing may be lost.
    EXPECT_EQ(count, 800);
}

}  // namespace
