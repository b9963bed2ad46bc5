/*
 * Checks creating, copying, deleting and measuring files and folders on the real file system, with
 * a fresh temporary folder for each test. Paths are built as UTF-8 and widened for the calls,
 * while the results are checked independently through std::filesystem or by reading the files
 * back. Several cases repeat a call or aim it at something missing, because the return value
 * differs between functions there.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base_testsupport.h"
#include "kivtest/tempdir.h"
#include "kx/base/encoding.h"
#include "kx/base/folder.h"

namespace {

using basetest::readFile;
using basetest::writeFile;

namespace fs = std::filesystem;

std::wstring wide(const std::string& path) {
    return kx::toWString(path);
}

TEST(BaseFolder, CreateFolderMakesEveryLevelOnce) {
    kivtest::TempDir dir;
    // One path ends in a slash and the other has a non-ASCII level; neither may disturb the
    // creation of the levels.
    for (const std::string& path : {dir.file("a/b/c/"), dir.file("x/数据/z")}) {
        EXPECT_TRUE(kx::createFolder(wide(path))) << path;
        EXPECT_TRUE(fs::is_directory(path)) << path;
        // A folder that already exists counts as success.
        EXPECT_TRUE(kx::createFolder(wide(path))) << "again: " << path;
    }
    EXPECT_FALSE(kx::createFolder(L""));
}

TEST(BaseFolder, CreateFolderFailsOnAFileInTheWay) {
    kivtest::TempDir dir;
    writeFile(dir.file("file"), "x");
    // A plain file blocks creation both as a parent level and as the last level, even though that
    // path exists.
    EXPECT_FALSE(kx::createFolder(wide(dir.file("file/sub"))));
    EXPECT_FALSE(kx::createFolder(wide(dir.file("file"))));
}

TEST(BaseFolder, NewFoldersFollowTheUmask) {
    kivtest::TempDir dir;
    // The umask belongs to the whole process, so it is put back before the first ASSERT, which
    // could leave the function early. With 022 a requested mode of 0777 would become 0755.
    const mode_t previous = ::umask(022);
    const bool created = kx::createFolder(wide(dir.file("p/q")));
    const bool made = kx::mkdirForEveryone(wide(dir.file("r")));
    ::umask(previous);
    ASSERT_TRUE(created && made);
    for (const char* name : {"p", "p/q", "r"}) {
        const auto perms = fs::status(dir.file(name)).permissions();
        EXPECT_EQ(perms & fs::perms::others_write, fs::perms::none) << name;
        EXPECT_EQ(perms & fs::perms::group_write, fs::perms::none) << name;
    }
    // Unlike createFolder, this call makes a single level and fails when the folder is already
    // there or its parent is missing.
    EXPECT_FALSE(kx::mkdirForEveryone(wide(dir.file("r"))));
    EXPECT_FALSE(kx::mkdirForEveryone(wide(dir.file("missing/parent"))));
    EXPECT_TRUE(kx::setFileForEveryone(wide(dir.file("r"))));
    EXPECT_FALSE(kx::setFileForEveryone(wide(dir.file("none"))));
}

TEST(BaseFolder, CopyFileReplacesTheTarget) {
    kivtest::TempDir dir;
    writeFile(dir.file("src"), "new content");
    writeFile(dir.file("dst"), "old content that is longer");
    EXPECT_TRUE(kx::copyFile(wide(dir.file("src")), wide(dir.file("dst"))));
    EXPECT_EQ(readFile(dir.file("dst")), "new content");
    // A copy that fails for want of a source must leave the existing target's content alone.
    EXPECT_FALSE(kx::copyFile(wide(dir.file("missing")), wide(dir.file("dst"))));
    EXPECT_EQ(readFile(dir.file("dst")), "new content");
    // No temporary file is left behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(dir.path())) entries += entry.exists();
    // Just src and dst may remain.
    EXPECT_EQ(entries, 2);
}

TEST(BaseFolder, CopyFolderCopiesTheTree) {
    kivtest::TempDir dir;
    fs::create_directories(dir.file("src/sub/deeper"));
    writeFile(dir.file("src/top.txt"), "top");
    writeFile(dir.file("src/sub/deeper/leaf.pxl"), "leaf");
    // Neither out nor out/copy exists yet, so the copy has to make both levels.
    EXPECT_TRUE(kx::copyFolder(wide(dir.file("src")), wide(dir.file("out/copy")), true));
    EXPECT_EQ(readFile(dir.file("out/copy/top.txt")), "top");
    EXPECT_EQ(readFile(dir.file("out/copy/sub/deeper/leaf.pxl")), "leaf");
    EXPECT_FALSE(kx::copyFolder(wide(dir.file("nowhere")), wide(dir.file("out2")), true));
}

TEST(BaseFolder, CopyFolderWithoutCreateStillMakesTheTargetForContent) {
    kivtest::TempDir dir;
    fs::create_directories(dir.file("src/only"));
    writeFile(dir.file("src/only/f"), "f");
    EXPECT_TRUE(kx::copyFolder(wide(dir.file("src")), wide(dir.file("target")), false));
    EXPECT_EQ(readFile(dir.file("target/only/f")), "f");

    fs::create_directories(dir.file("empty"));
    // With the flag false, an empty source still succeeds but no target appears, since there is no
    // content that needs it.
    EXPECT_TRUE(kx::copyFolder(wide(dir.file("empty")), wide(dir.file("target2")), false));
    EXPECT_FALSE(fs::exists(dir.file("target2")));
}

TEST(BaseFolder, DeleteFolderRemovesLinksWithoutFollowingThem) {
    // The link's target lives in a separate temporary folder, so keep.txt can vanish only if the
    // deletion goes through the link.
    kivtest::TempDir outside;
    writeFile(outside.file("keep.txt"), "precious");
    kivtest::TempDir dir;
    fs::create_directories(dir.file("victim/sub"));
    writeFile(dir.file("victim/sub/a"), "a");
    fs::create_directory_symlink(outside.path(), dir.file("victim/link"));

    // False empties the folder and keeps it, true removes it as well; a further call on the
    // missing folder returns false.
    EXPECT_TRUE(kx::deleteFolder(wide(dir.file("victim")), false));
    EXPECT_TRUE(fs::is_directory(dir.file("victim")));
    EXPECT_TRUE(fs::is_empty(dir.file("victim")));
    EXPECT_EQ(readFile(outside.file("keep.txt")), "precious");

    EXPECT_TRUE(kx::deleteFolder(wide(dir.file("victim")), true));
    EXPECT_FALSE(fs::exists(dir.file("victim")));
    EXPECT_FALSE(kx::deleteFolder(wide(dir.file("victim")), true));
}

TEST(BaseFolder, FileSize) {
    kivtest::TempDir dir;
    writeFile(dir.file("f"), std::string(1234, 'x'));
    EXPECT_EQ(kx::getFileSize(wide(dir.file("f"))), 1234);
    // A missing file reports 0, not a negative error value.
    EXPECT_EQ(kx::getFileSize(wide(dir.file("missing"))), 0);
}

}  // namespace
