/*
 * Runs the platform layer against the real file system, clock, processes and random source, and
 * checks results a caller can see. The file tests each work in a temporary folder of their own,
 * and failing calls are given outputs with known contents, so that a failure which alters them
 * shows. The random tests share one concern: bytes are handed out from a stock kept per thread,
 * which must neither overrun a buffer nor repeat a byte run across threads or across a fork. Tests
 * that start or fork a process bound their waits, so a stuck child ends in a failure instead of a
 * hang.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "file_testkit.h"
#include "kiv/base/sysutils.h"
#include "kivtest/boundedwait.h"
#include "kivtest/pipereader.h"
#include "platform/clock.h"
#include "platform/fileio.h"
#include "platform/openfolder.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/randomstock.h"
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
    // Counts what is in the folder after two saves: a temporary left behind by either would make
    // it 2 or more.
    auto entries = std::distance(std::filesystem::directory_iterator(dir.path()),
                                 std::filesystem::directory_iterator());
    EXPECT_EQ(entries, 1);
}

TEST(Platform, FailedSaveReportsFailureAndKeepsOldFile) {
    kivtest::TempDir dir;
    // The parent folder does not exist, so there is nowhere to put the file; the empty path below
    // has to fail in the same way.
    EXPECT_FALSE(kiv::platform::writeFileAtomic(dir.file("missing/x.bin"), "x", 1));
    EXPECT_FALSE(kiv::platform::writeFileAtomic("", "x", 1));
    std::string out = "kept";
    EXPECT_FALSE(kiv::platform::readFile(dir.file("nothing"), out));
    EXPECT_EQ(out, "kept");
    EXPECT_EQ(kiv::platform::fileSize(dir.file("nothing")), -1);
}

// A file read into a block of its own: the whole file, nothing for an empty one, and no block
// for what is too large, missing or no regular file.
TEST(Platform, AFileReadIntoABlockHoldsTheWholeFileOrNothing) {
    kivtest::TempDir dir;
    // The length is passed explicitly because a string built from the literal alone would stop at
    // the zero byte and hold just "a".
    std::string zeros("a\0b", 3);
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("zeros"), zeros.data(), zeros.size()));
    ASSERT_TRUE(kiv::platform::writeFileAtomic(dir.file("empty"), "", 0));
    // The size limit is inclusive: the three-byte file is read with a limit of 3 and refused with
    // a limit of 2.
    const struct {
        const char* what;
        std::string path;
        std::size_t maxSize;
        bool read;
        std::string bytes;
    } cases[] = {
        {"whole, zero bytes and all", dir.file("zeros"), 3, true, zeros},
        {"empty", dir.file("empty"), 3, true, ""},
        {"larger than allowed", dir.file("zeros"), 2, false, ""},
        {"missing", dir.file("nothing"), 3, false, ""},
        {"a folder", dir.path(), 3, false, ""},
    };
    for (const auto& c : cases) {
        unsigned char* block = nullptr;
        // No case has 99 bytes, so finding 99 afterwards shows that a refused read left the size
        // alone.
        std::size_t size = 99;
        EXPECT_EQ(kiv::platform::readFileBlock(c.path, c.maxSize, block, size), c.read) << c.what;
        if (c.read) {
            ASSERT_EQ(size, c.bytes.size()) << c.what;
            // An empty file succeeds with a null block, so the return value, not the pointer,
            // tells success from failure.
            EXPECT_EQ(block == nullptr, c.bytes.empty()) << c.what;
            if (block != nullptr) {
                EXPECT_EQ(std::memcmp(block, c.bytes.data(), size), 0) << c.what;
            }
        } else {
            EXPECT_EQ(block, nullptr) << c.what;
            EXPECT_EQ(size, 99u) << c.what;
        }
        // The block belongs to the caller and is released with free, which accepts the null of the
        // empty and refused cases.
        std::free(block);
    }
}

// A folder holding a file, a hidden file, a folder and a link to it, listed by its path and by
// a handle (twice: a handle's listing starts over each time).
TEST(Platform, AFoldersEntriesAreListedWithTheirTypesByPathAndByHandle) {
    using Listing = std::map<std::string, unsigned char>;
    kivtest::TempDir dir;
    kivtest::writeText(dir.file("f"), "x");
    kivtest::writeText(dir.file(".hidden"), "x");
    std::filesystem::create_directory(dir.file("d"));
    std::filesystem::create_directory_symlink(dir.file("d"), dir.file("l"));
    // The link is expected as DT_LNK, not as the folder it leads to. Since whole maps are
    // compared, an entry for "." or ".." would fail the test too.
    const Listing expected{{"f", DT_REG}, {".hidden", DT_REG}, {"d", DT_DIR}, {"l", DT_LNK}};
    // The returned callback keeps a reference to the map, so the map has to outlive the listing
    // call.
    const auto into = [](Listing& listing) {
        return [&listing](const char* name, unsigned char type) { listing[name] = type; };
    };

    Listing byPath;
    EXPECT_TRUE(kiv::platform::listEntries(dir.path(), into(byPath)));
    EXPECT_EQ(byPath, expected);
    const kiv::platform::OpenFolder folder(dir.path());
    ASSERT_TRUE(folder.isValid());
    for (int round = 0; round < 2; ++round) {
        Listing byHandle;
        EXPECT_TRUE(kiv::platform::listEntries(folder.handle(), into(byHandle)));
        EXPECT_EQ(byHandle, expected) << round;
    }
    // A path that is missing and one that names a regular file both fail, without a single call of
    // the callback.
    for (const std::string& notAFolder : {dir.file("missing"), dir.file("f")}) {
        Listing none;
        EXPECT_FALSE(kiv::platform::listEntries(notAFolder, into(none))) << notAFolder;
        EXPECT_TRUE(none.empty()) << notAFolder;
    }
}

TEST(Platform, ClockFieldsAreInRange) {
    auto t = kiv::platform::localNow();
    EXPECT_GE(t.year, 2000);
    EXPECT_TRUE(t.month >= 1 && t.month <= 12);
    EXPECT_TRUE(t.millisecond >= 0 && t.millisecond <= 999);
    uint32_t a = kiv::platform::tickCount();
    uint32_t b = kiv::platform::tickCount();
    // Unsigned subtraction stays right when the counter wraps between the two reads: from
    // 4294967290 to 4 it gives 10.
    EXPECT_LT(static_cast<uint32_t>(b - a), 1000u);
}

TEST(Platform, RandomFillsBuffer) {
    // Both buffers start as zeros, so a fill that wrote nothing would leave them equal and fail
    // the test. Two random draws of 32 bytes agree with a chance of 1 in 2^256.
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
    // The argument after the script becomes the shell's $0, here the output path. The script
    // writes to a temporary name and then renames it, so the polling below finds either no file or
    // the finished one.
    ASSERT_TRUE(kiv::platform::startProcess(
        {"/bin/sh", "-c", "printf %s \"$KIV_ENV_PROBE\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"", out},
        std::string(), {"KIV_ENV_PROBE=child"}));
    std::string text;
    // The test polls for the file the child leaves, for about 5 seconds at most (500 rounds of 10
    // ms), and stops at the first text it reads.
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

namespace {

bool isGuidText(const std::string& id) {
    // The length is tested first, which keeps the indexing in range. Position 14 holds the version
    // digit, 4 for a random GUID, and position 19 the variant, one of 8, 9, a or b.
    if (id.size() != 36 || id[14] != '4' || std::string("89ab").find(id[19]) == std::string::npos)
        return false;
    for (std::size_t k = 0; k < id.size(); ++k) {
        const bool dash = k == 8 || k == 13 || k == 18 || k == 23;
        const char c = id[k];
        // Dashes are required at the four fixed places and refused elsewhere; upper-case hex
        // digits are refused as well.
        if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::vector<std::string> drawGuids(int n) {
    std::vector<std::string> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) out.push_back(kiv::generateGuid());
    return out;
}

// Draws over and across the stock's refills fill every asked byte and not one more.
TEST(RandomStock, DrawsFillExactlyTheAskedBytes) {
    constexpr std::size_t kGuard = 64;
    for (std::size_t size : {0u, 1u, 16u, 1000u, 1024u, 1025u, 3000u, 5000u}) {
        SCOPED_TRACE(size);
        // Two starting values are used because a stray write of the same value as the guard would
        // go unseen: a zero written past the end shows only against 0xFF.
        for (unsigned char before : {0x00, 0xFF}) {
            std::vector<unsigned char> buffer(size + kGuard, before);
            kiv::platform::drawRandom(buffer.data(), size);
            // Counts asked bytes that still hold the starting value. For 5000 bytes chance leaves
            // about 20, and the limit below is 19 * 4 + 8 = 84.
            const auto unchanged = std::count(buffer.begin(), buffer.begin() + size, before);
            // About size / 256 bytes keep their value by chance; far more were never written.
            EXPECT_LE(unchanged, static_cast<long>(size / 256 * 4 + 8));
            EXPECT_TRUE(std::all_of(buffer.begin() + size, buffer.end(),
                                    [before](unsigned char b) { return b == before; }));
        }
    }
}

TEST(RandomStock, GuidsStayUniqueAndWellFormedOverManyThreads) {
    constexpr int kThreads = 8;
    constexpr int kEach = 20000;
    // Sized before the threads start, one slot for each and the last for this thread, so every
    // thread writes its own element and no lock is needed.
    std::vector<std::vector<std::string>> drawn(kThreads + 1);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&drawn, t] { drawn[t] = drawGuids(kEach); });
    drawn[kThreads] = drawGuids(kEach);
    // All the threads have to be joined before their slots are read.
    for (std::thread& thread : threads) thread.join();

    std::set<std::string> seen;
    for (const auto& ids : drawn) {
        for (const std::string& id : ids) {
            ASSERT_TRUE(isGuidText(id)) << id;
            seen.insert(id);
        }
    }
    // The set drops duplicates, so one repeated GUID among the 9 * 20000 = 180000 would make it
    // smaller.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>((kThreads + 1) * kEach));
}

// The child inherits a stock the parent has begun; neither may hand out the other's bytes.
// The child only draws and writes: another thread may hold the allocator's lock at the fork.
TEST(RandomStock, AForkedChildDrawsNoneOfItsParentsBytes) {
    constexpr std::size_t kIds = 300;  // more than one stock's worth
    constexpr std::size_t kIdSize = 16;
    kiv::generateGuid();  // begins this thread's stock
    // Static storage lets the child collect its draws without allocating; after the fork its
    // writes go to its own copy.
    static unsigned char childBytes[kIds * kIdSize];
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        for (std::size_t i = 0; i < kIds; ++i)
            kiv::platform::drawRandom(childBytes + i * kIdSize, kIdSize);
        std::size_t at = 0;
        // A write to a pipe may take only part of the bytes, so the child goes on from where the
        // last one ended.
        while (at < sizeof childBytes) {
            const ssize_t n = write(pipeEnds[1], childBytes + at, sizeof childBytes - at);
            if (n <= 0) _exit(1);
            at += static_cast<std::size_t>(n);
        }
        // Unlike exit, _exit runs no exit handlers and flushes no stdio buffers inherited from the
        // test program.
        _exit(0);
    }
    // The parent's copy of the write end must be closed first: while it is open, the read below
    // would not see the end of the pipe.
    close(pipeEnds[1]);
    std::string received;
    // The pipe is emptied before the child is waited for, so the child cannot be held up by a full
    // pipe while the parent waits for its exit.
    const bool whole = kivtest::readToEndWithin(pipeEnds[0], std::chrono::seconds(60), received);
    close(pipeEnds[0]);
    const std::optional<int> status = kivtest::waitForExitWithin(child, std::chrono::seconds(60));
    ASSERT_TRUE(whole && status.has_value()) << "the child did not end";
    ASSERT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    ASSERT_EQ(received.size(), kIds * kIdSize);

    std::set<std::string> parent;
    unsigned char id[kIdSize];
    // The parent goes on from the same point as the child did and in the same 16-byte steps, so a
    // stock used by both would produce identical blocks.
    for (std::size_t i = 0; i < kIds; ++i) {
        kiv::platform::drawRandom(id, kIdSize);
        parent.emplace(reinterpret_cast<const char*>(id), kIdSize);
    }
    for (std::size_t at = 0; at < received.size(); at += kIdSize)
        EXPECT_EQ(parent.count(received.substr(at, kIdSize)), 0u) << "block " << at / kIdSize;
}

}  // namespace
