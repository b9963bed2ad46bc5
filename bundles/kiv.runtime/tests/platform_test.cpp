#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/process.h"
#include "platform/random.h"
#include "tempdir.h"

namespace {

TEST(Platform, AtomicSaveReplacesFileAndLeavesNoTemporary) {
    kivtest::TempDir dir;
    const std::string path = dir.file("a.bin");
    ASSERT_TRUE(kiv::platform::writeFileAtomic(path, "old", 3));
    ASSERT_TRUE(kiv::platform::writeFileAtomic(path, "new content", 11));
    std::string back;
    ASSERT_TRUE(kiv::platform::readFile(path, back));
    EXPECT_EQ(back, "new content");
    EXPECT_EQ(kiv::platform::fileSize(path), 11);
    auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                 std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST(Platform, FailedSaveReportsFailureAndKeepsOldFile) {
    kivtest::TempDir dir;
    EXPECT_FALSE(kiv::platform::writeFileAtomic(dir.file("missing/x.bin"), "x", 1));
    EXPECT_FALSE(kiv::platform::writeFileAtomic("", "x", 1));
    std::string out = "kept";
    EXPECT_FALSE(kiv::platform::readFile(dir.file("nothing"), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(kiv::platform::fileSize(dir.file("nothing")), -1);
}

TEST(Platform, ClockFieldsAreInRange) {
    auto t = kiv::platform::localNow();
    EXPECT_GE(t.year, 2000);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
    uint32_t a = kiv::platform::tickCount();
    uint32_t b = kiv::platform::tickCount();
    EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);
}

TEST(Platform, RandomFillsBuffer) {
    unsigned char a[32] = {}, b[32] = {};
    kiv::platform::fillRandom(a, sizeof a);
    kiv::platform::fillRandom(b, sizeof b);
    EXPECT_NE(std::string(reinterpret_cast<char*>(a), 32),
              std::string(reinterpret_cast<char*>(b), 32));
}

}  // namespace

namespace {

// The child sees the added variable (over one of the same name); this process does not.
TEST(Platform, AStartedProgramGetsItsOwnEnvironmentVariables) {
    kivtest::TempDir dir;
    const std::string out = dir.file("env.txt");
    ::setenv("KIV_ENV_PROBE", "parent", 1);
    ASSERT_TRUE(kiv::platform::startProcess(
        {"/bin/sh", "-c", "printf %s \"$KIV_ENV_PROBE\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"", out},
        std::string(), {"KIV_ENV_PROBE=child"}));
    std::string text;
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::getline(in, text);
    }
    EXPECT_EQ(text, "child");
    EXPECT_STREQ(std::getenv("KIV_ENV_PROBE"), "parent");
    ::unsetenv("KIV_ENV_PROBE");
}

}  // namespace
