/*
 * Checks that a name can be claimed once and that the claim is seen from other processes until its
 * holder ends. The fixture points XDG_RUNTIME_DIR at a temporary folder, so that the claims' files
 * can be inspected there. The last test runs the child test in a second process: the child claims
 * the name, reports by a line of text and holds on until the parent lets it go.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "kiv/support/singleinstance.h"
#include "kivtest/testbinarychild.h"
#include "tempdir.h"

namespace {

// Points the per-user run-time folder at a temporary folder for the test.
class HostSingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The value is copied before setenv, which may invalidate the pointer getenv returned.
        // hadOld_ keeps an unset variable apart from one set to an empty value.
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
    // The process id keeps runs at the same time apart: stem "pxl" in process 4321 gives
    // "pxl-4321".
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
    // Asked again because a query that itself left a claim behind would answer true here.
    EXPECT_FALSE(kiv::isProcessExist(name.c_str()));
    EXPECT_TRUE(std::filesystem::is_empty(dir_.path()));  // testing creates nothing
    EXPECT_TRUE(kiv::registerProcess(name.c_str()));
    EXPECT_TRUE(kiv::isProcessExist(name.c_str()));
    // Even the process that holds the name cannot claim it a second time.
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
    // The loop alone would also pass on an empty folder, so the count is checked too.
    EXPECT_EQ(entries, 1);
    // A "../" followed from the temporary folder itself would land here; one followed from the kiv
    // folder would show up in the loop above.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir_.path()).parent_path() /
                                         (uniqueName("escape") + ".lock")));
}

// The other process's part of the test below: it claims the name it was given, tells whether
// it got it, and holds it until it is let go.
TEST(HostSingleInstanceChild, ClaimsTheNameItIsGivenAndHoldsItUntilLetGo) {
    const char* name = kivtest::testChildWords();
    // In an ordinary run of the whole binary no name is passed, so this part is skipped.
    if (name == nullptr) GTEST_SKIP() << "the other process's part";
    ASSERT_TRUE(kivtest::tellParent(kiv::registerProcess(name) ? "claimed" : "refused"));
    // Returning would end the process and its claim before the parent had looked.
    kivtest::waitUntilLetGo();
}

TEST_F(HostSingleInstanceTest, NameHeldByAnotherProcessIsSeenUntilItEnds) {
    const std::string name = uniqueName("pxl");
    // The text must match the suite and test name of the child above; rename them together.
    kivtest::TestBinaryChild child(
        "HostSingleInstanceChild.ClaimsTheNameItIsGivenAndHoldsItUntilLetGo", name);
    ASSERT_TRUE(child.started());
    // Reading this line also orders the two processes: the claim is in place before the parent
    // asks about it.
    EXPECT_EQ(child.readLine(std::chrono::seconds(60)), std::optional<std::string>("claimed"));
    EXPECT_TRUE(kiv::isProcessExist(name.c_str()));
    EXPECT_FALSE(kiv::registerProcess(name.c_str()));

    child.letGo();
    // The child must be gone before the name is asked for again, or its claim could still be seen.
    const std::optional<int> status = child.waitForEnd(std::chrono::seconds(60));
    ASSERT_TRUE(status.has_value()) << "the other process did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;

    EXPECT_FALSE(kiv::isProcessExist(name.c_str()));
    EXPECT_TRUE(kiv::registerProcess(name.c_str()));
}

}  // namespace
