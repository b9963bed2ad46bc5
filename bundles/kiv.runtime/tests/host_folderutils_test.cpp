/*
 * Runs the folder helpers against a real temporary directory and inspects the result through
 * std::filesystem and stat. Creating, deleting and copying are covered, along with the permission
 * bits that new folders and opened-up files receive. Those bits depend on the process umask, so
 * the tests that compare them fix it first.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "file_testkit.h"
#include "kiv/support/folderutils.h"
#include "tempdir.h"

namespace {

using kivtest::readText;
using kivtest::writeText;

namespace fs = std::filesystem;

mode_t modeOf(const std::string& path) {
    // Zeroed, so a failed stat yields mode 0 and the comparison fails. The mask 07777 drops the
    // file type and keeps the permission and special bits.
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Sets the process umask for one test.
class ScopedUmask {
public:
    // umask() returns the previous mask, which the destructor puts back even when an ASSERT leaves
    // the test early. The object needs a name, as an unnamed one would restore the mask at once.
    explicit ScopedUmask(mode_t mask) : old_(umask(mask)) {}
    ~ScopedUmask() { umask(old_); }

private:
    mode_t old_;
};

class HostFolderUtilsTest : public ::testing::Test {
protected:
    kivtest::TempDir dir_;
};

TEST_F(HostFolderUtilsTest, CreateFolderMakesEveryMissingLevel) {
    ASSERT_TRUE(kiv::createFolder(dir_.wfile("a/b/c")));
    EXPECT_TRUE(fs::is_directory(dir_.file("a/b/c")));
    // A folder that already exists counts as success.
    EXPECT_TRUE(kiv::createFolder(dir_.wfile("a/b/c")));
    EXPECT_TRUE(kiv::createFolder(dir_.wfile("x/y/")));
    EXPECT_TRUE(fs::is_directory(dir_.file("x/y")));
    // Wide names must reach the disk as the same UTF-8 names that file() builds.
    EXPECT_TRUE(kiv::createFolder(dir_.wfile("") + L"数据/应用"));
    EXPECT_TRUE(fs::is_directory(dir_.file("数据/应用")));
}

TEST_F(HostFolderUtilsTest, CreateFolderFailsWhereAFileStands) {
    writeText(dir_.file("file"), "x");
    EXPECT_FALSE(kiv::createFolder(dir_.wfile("file")));
    // A file in the middle of the path blocks it just as one at its end does.
    EXPECT_FALSE(kiv::createFolder(dir_.wfile("file/sub")));
    EXPECT_FALSE(kiv::createFolder(std::wstring()));
}

TEST_F(HostFolderUtilsTest, NewFoldersAreNeverWritableByOthers) {
    // With nothing masked, the mode on disk is the one requested. A usual mask of 022 would hide a
    // request for 0777 by turning it into 0755.
    ScopedUmask open(0);
    ASSERT_TRUE(kiv::createFolder(dir_.wfile("shared/data")));
    ASSERT_TRUE(kiv::mkdirForEveryone(dir_.wfile("single")));
    for (const char* name : {"shared", "shared/data", "single"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(modeOf(dir_.file(name)), 0775u);
    }
}

TEST_F(HostFolderUtilsTest, NewFoldersFollowTheUmask) {
    ScopedUmask strict(077);
    ASSERT_TRUE(kiv::createFolder(dir_.wfile("private")));
    // 0775 with the bits of 077 removed leaves 0700.
    EXPECT_EQ(modeOf(dir_.file("private")), 0700u);
}

TEST_F(HostFolderUtilsTest, MkdirForEveryoneCreatesOneLevelOnly) {
    EXPECT_TRUE(kiv::mkdirForEveryone(dir_.wfile("one")));
    // Unlike createFolder, an existing folder is a failure here, and so is a missing parent.
    EXPECT_FALSE(kiv::mkdirForEveryone(dir_.wfile("one")));
    EXPECT_FALSE(kiv::mkdirForEveryone(dir_.wfile("missing/two")));
}

TEST_F(HostFolderUtilsTest, SetFileForEveryoneOpensReadingButNotWritingToOthers) {
    const std::string file = dir_.file("f.txt");
    writeText(file, "x");
    // Starts from owner-only access, whatever mask the file was written under, so the added bits
    // must come from the call.
    chmod(file.c_str(), 0600);
    {
        ScopedUmask usual(022);
        ASSERT_TRUE(kiv::setFileForEveryone(dir_.wfile("f.txt")));
        // chmod itself ignores the umask, so the result shows that the call applies it: 0664
        // without 022 is 0644.
        EXPECT_EQ(modeOf(file), 0644u);
    }
    {
        ScopedUmask open(0);
        ASSERT_TRUE(kiv::setFileForEveryone(dir_.wfile("f.txt")));
        EXPECT_EQ(modeOf(file), 0664u);
    }
    EXPECT_FALSE(kiv::setFileForEveryone(dir_.wfile("none.txt")));
}

TEST_F(HostFolderUtilsTest, DeleteFolderEmptiesOrRemovesTheTree) {
    fs::create_directories(dir_.file("t/sub/deeper"));
    writeText(dir_.file("t/a.txt"), "a");
    writeText(dir_.file("t/sub/b.txt"), "b");

    // With false only the contents go and the folder itself stays; with true it goes as well.
    EXPECT_TRUE(kiv::deleteFolder(dir_.wfile("t"), false));
    EXPECT_TRUE(fs::is_directory(dir_.file("t")));
    EXPECT_TRUE(fs::is_empty(dir_.file("t")));

    writeText(dir_.file("t/c.txt"), "c");
    EXPECT_TRUE(kiv::deleteFolder(dir_.wfile("t"), true));
    EXPECT_FALSE(fs::exists(dir_.file("t")));

    // Deleting a folder that is not there is reported as a failure.
    EXPECT_FALSE(kiv::deleteFolder(dir_.wfile("t"), true));
}

TEST_F(HostFolderUtilsTest, DeleteFolderRemovesLinksWithoutFollowingThem) {
    fs::create_directories(dir_.file("outside"));
    writeText(dir_.file("outside/keep.txt"), "keep");
    fs::create_directories(dir_.file("t"));
    // Following this link would delete keep.txt outside the tree; only the link itself may go.
    fs::create_directory_symlink(dir_.file("outside"), dir_.file("t/link"));

    EXPECT_TRUE(kiv::deleteFolder(dir_.wfile("t"), true));
    EXPECT_FALSE(fs::exists(dir_.file("t")));
    EXPECT_EQ(readText(dir_.file("outside/keep.txt")), "keep");
}

TEST_F(HostFolderUtilsTest, CopyFolderMergesIntoAnExistingDestination) {
    fs::create_directories(dir_.file("src/sub"));
    fs::create_directories(dir_.file("src/empty"));
    writeText(dir_.file("src/same.txt"), "new");
    writeText(dir_.file("src/sub/deep.txt"), "deep");
    fs::create_directories(dir_.file("dst"));
    // Longer than the new content, so a copy that failed to truncate would leave "content"
    // characters behind.
    writeText(dir_.file("dst/same.txt"), "old content");
    writeText(dir_.file("dst/other.txt"), "other");

    EXPECT_TRUE(kiv::copyFolder(dir_.wfile("src"), dir_.wfile("dst"), false));
    EXPECT_EQ(readText(dir_.file("dst/same.txt")), "new");
    EXPECT_EQ(readText(dir_.file("dst/other.txt")), "other");
    EXPECT_EQ(readText(dir_.file("dst/sub/deep.txt")), "deep");
    // Folders without files are copied too.
    EXPECT_TRUE(fs::is_directory(dir_.file("dst/empty")));
}

TEST_F(HostFolderUtilsTest, CopyFolderCreatesTheDestinationOnlyWhenAsked) {
    fs::create_directories(dir_.file("src"));
    // Succeeds without creating anything, since an empty source has nothing to put there.
    EXPECT_TRUE(kiv::copyFolder(dir_.wfile("src"), dir_.wfile("lazy"), false));
    EXPECT_FALSE(fs::exists(dir_.file("lazy")));
    // With true the destination is made even for an empty source, its missing parent included.
    EXPECT_TRUE(kiv::copyFolder(dir_.wfile("src"), dir_.wfile("made/now"), true));
    EXPECT_TRUE(fs::is_directory(dir_.file("made/now")));
    EXPECT_FALSE(kiv::copyFolder(dir_.wfile("missing"), dir_.wfile("dst"), false));
}

TEST_F(HostFolderUtilsTest, CopyFolderOntoItselfKeepsTheFiles) {
    fs::create_directories(dir_.file("src"));
    writeText(dir_.file("src/a.txt"), "content");
    // Opening the destination for writing would empty the source before it was read, as both are
    // the same file.
    EXPECT_TRUE(kiv::copyFolder(dir_.wfile("src"), dir_.wfile("src"), false));
    EXPECT_EQ(readText(dir_.file("src/a.txt")), "content");
}

}  // namespace
