#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kiv/support/folderutils.h"
#include "tempdir.h"

namespace {

// A file's bytes are read to its end, whatever size its status gave: a kernel file shows a
// size of 0 and still has bytes (reached here through a link, which the copy follows).
TEST(PlatformCopyFile, CopiesAFileToItsEndPastTheSizeItShows) {
    kivtest::TempDir dir;
    std::filesystem::create_directory(dir.file("from"));
    std::filesystem::create_symlink("/proc/self/status", dir.file("from/status"));
    ASSERT_TRUE(kiv::copyFolder(dir.wfile("from"), dir.wfile("to"), true));
    EXPECT_GT(std::filesystem::file_size(dir.file("to/status")), 0u);
}

}  // namespace
