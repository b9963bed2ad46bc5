#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kiv/support/singleinstance.h"
#include "tempdir.h"

namespace {

// Points the per-user run-time folder at a temporary folder for the test.
class HostSingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        hadOld_ = old != nullptr;
        if (hadOld_) old_ = old;
        setenv("XDG_RUNTIME_DIR", dir_.path().c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_) {
            setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }
    std::string uniqueName(const char* stem) const {
        return std::string(stem) + "-" + std::to_string(getpid());
    }

    kivtest::TempDir dir_;
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(HostSingleInstanceTest, NameIsClaimedOnceAndStaysClaimed) {
    const std::string name = uniqueName("pxlt");
    EXPECT_FALSE(kiv::isProcessExist(name.c_str()));
    EXPECT_FALSE(kiv::isProcessExist(name.c_str()));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));  // testing creates nothing
    EXPECT_TRUE(kiv::registerProcess(name.c_str()));
    EXPECT_TRUE(kiv::isProcessExist(name.c_str()));
    EXPECT_FALSE(kiv::registerProcess(name.c_str()));
    EXPECT_FALSE(kiv::isProcessExist((name + "-other").c_str()));
}

TEST_F(HostSingleInstanceTest, EmptyOrMissingNamesAreRefused) {
    EXPECT_FALSE(kiv::registerProcess(nullptr));
    EXPECT_FALSE(kiv::registerProcess(""));
    EXPECT_FALSE(kiv::isProcessExist(nullptr));
}

TEST_F(HostSingleInstanceTest, NamesNeverReachOutsideTheirFolder) {
    const std::string name = "../" + uniqueName("escape");
    ASSERT_TRUE(kiv::registerProcess(name.c_str()));
    EXPECT_TRUE(kiv::isProcessExist(name.c_str()));
    // Only the lock folder was added beside the test's own files.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
        EXPECT_EQ(entry.path().filename(), "kiv");
        ++entries;
    }
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.path()).parent_path() /
                                         (uniqueName("escape") + ".lock")));
}

TEST_F(HostSingleInstanceTest, NameHeldByAnotherProcessIsSeenUntilItEnds) {
    const std::string name = uniqueName("pxl");
    int toParent[2];
    int toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const char claimed = kiv::registerProcess(name.c_str()) ? 'y' : 'n';
        (void)!write(toParent[1], &claimed, 1);
        char go;
        (void)!read(toChild[0], &go, 1);
        _exit(0);
    }
    char claimed = 0;
    ASSERT_EQ(read(toParent[0], &claimed, 1), 1);
    EXPECT_EQ(claimed, 'y');
    EXPECT_TRUE(kiv::isProcessExist(name.c_str()));
    EXPECT_FALSE(kiv::registerProcess(name.c_str()));

    ASSERT_EQ(write(toChild[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);

    EXPECT_FALSE(kiv::isProcessExist(name.c_str()));
    EXPECT_TRUE(kiv::registerProcess(name.c_str()));
}

}  // namespace
