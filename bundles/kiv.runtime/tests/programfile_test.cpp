// The tests' writer of program files: the program in place with its text and mode and nothing
// left beside it, and a start right after the write that never finds the file busy while
// another thread keeps starting children.

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <deque>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "kivtest/boundedwait.h"
#include "kivtest/childprocess.h"
#include "kivtest/programfile.h"
#include "kivtest/tempdir.h"

namespace {

using namespace std::chrono_literals;

size_t folderEntries(const std::string& folder) {
    const std::filesystem::directory_iterator all(folder);
    return static_cast<size_t>(std::distance(begin(all), end(all)));
}

// Starts `argv[0]`; the spawn's answer, 0 once the child started and ended within ten seconds.
int spawnAndReap(char* const argv[]) {
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, argv[0], nullptr, nullptr, argv, environ);
    if (failed != 0) return failed;
    return kivtest::waitForExitWithin(child, 10s) ? 0 : ETIMEDOUT;
}

TEST(ProgramFile, IsInPlaceWithItsTextAndModeAndNothingBesideIt) {
    kivtest::TempDir dir;
    const std::string path = dir.file("tool");
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {{"a script", "#!/bin/sh\necho one\n"},
                          {"a second write replaces it", "#!/bin/sh\necho two\n"},
                          {"larger than a pipe's buffer", "#!/bin/sh\n" + std::string(200000, '#')},
                          {"empty", ""}};
    for (const Case& c : cases) {
        ASSERT_TRUE(kivtest::writeProgramFile(path, c.text)) << c.what;
        EXPECT_EQ(kivtest::readWholeFile(path), c.text) << c.what;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0) << c.what;
        EXPECT_EQ(info.st_mode & 07777, 0755u) << c.what;
        EXPECT_EQ(folderEntries(dir.path()), 1u) << c.what;
    }
}

TEST(ProgramFile, AMissingFolderAnswersFalseAndLeavesNothing) {
    kivtest::TempDir dir;
    EXPECT_FALSE(kivtest::writeProgramFile(dir.file("none/tool"), "#!/bin/sh\n"));
    EXPECT_EQ(folderEntries(dir.path()), 0u);
}

TEST(ProgramFile, StartsAtOnceWhileAnotherThreadStartsChildren) {
    kivtest::TempDir dir;
    std::atomic<bool> stop{false};
    // Children that live a while, a few at once: one that took a descriptor open for writing
    // on a program keeps the program busy until it ends.
    std::thread other([&stop] {
        char program[] = "/bin/sleep";
        char pause[] = "0.02";
        char* const argv[] = {program, pause, nullptr};
        std::deque<pid_t> alive;
        while (!stop) {
            if (alive.size() == 16) {
                kivtest::waitForExitWithin(alive.front(), 10s);
                alive.pop_front();
            }
            pid_t child = 0;
            if (::posix_spawn(&child, program, nullptr, nullptr, argv, environ) == 0) {
                alive.push_back(child);
            }
        }
        for (pid_t child : alive) kivtest::waitForExitWithin(child, 10s);
    });
    int busy = 0;
    int failed = 0;
    for (int i = 0; i < 200; ++i) {
        std::string path = dir.file("tool" + std::to_string(i));
        if (!kivtest::writeProgramFile(path, "#!/bin/sh\n")) {
            ADD_FAILURE() << "not written: " << i;
            break;
        }
        char* const argv[] = {path.data(), nullptr};
        const int answer = spawnAndReap(argv);
        busy += answer == ETXTBSY;
        failed += answer != 0 && answer != ETXTBSY;
    }
    stop = true;
    other.join();
    EXPECT_EQ(busy, 0) << "text file busy";
    EXPECT_EQ(failed, 0);
}

}  // namespace
