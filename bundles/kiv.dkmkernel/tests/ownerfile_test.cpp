// Secrets read only from files no one but their owner can reach.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "kivcommon/ownerfile.h"
#include "kivtest/tempdir.h"

namespace {

using kivcommon::readOwnerOnlyFile;

TEST(OwnerOnlyFile, OnlyAPrivateRegularFileIsRead) {
    kivtest::TempDir dir;
    const std::string file = dir.path() + "/secret";
    std::ofstream(file) << "pa ss\n";
    const std::string link = dir.path() + "/link";
    ASSERT_EQ(symlink(file.c_str(), link.c_str()), 0);
    struct Case {
        const char* name;
        std::string path;
        mode_t mode;
        bool read;
    };
    const Case cases[] = {
        {"private", file, 0600, true},         {"owner read only", file, 0400, true},
        {"group read", file, 0640, false},     {"other read", file, 0604, false},
        {"group write", file, 0620, false},    {"a link", link, 0600, false},
        {"a folder", dir.path(), 0700, false}, {"missing", dir.path() + "/none", 0600, false},
    };
    for (const Case& c : cases) {
        chmod(file.c_str(), c.mode);
        std::string text = "left over";
        std::string why;
        EXPECT_EQ(readOwnerOnlyFile(c.path, text, why), c.read) << c.name;
        EXPECT_EQ(text, c.read ? "pa ss" : "") << c.name;
        EXPECT_EQ(why.empty(), c.read) << c.name;
    }
}

}  // namespace
