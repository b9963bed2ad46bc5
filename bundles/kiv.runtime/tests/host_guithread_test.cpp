// The process's GUI thread: none until claimed, the first claim holds against later ones, and
// the maker of the GUI application takes it over. Nothing else in this binary claims it; the
// claims run in a fresh process of their own, so that a run of them finds none made.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

#include "kiv/tasks/guithread.h"
#include "kivtest/testbinarychild.h"

namespace {

bool onGuiThreadElsewhere() {
    bool answer = true;
    std::thread([&] { answer = kiv::onGuiThread(); }).join();
    return answer;
}

TEST(GuiThreadClaims, TheFirstClaimHoldsUntilTheApplicationsMakerTakesOver) {
    if (kivtest::testChildWords() == nullptr) GTEST_SKIP() << "runs in a process of its own";
    EXPECT_FALSE(kiv::onGuiThread()) << "no thread is the GUI thread before a claim";
    EXPECT_FALSE(onGuiThreadElsewhere());

    bool claimedOnWorker = false;
    std::thread worker([&] {
        kiv::claimGuiThread();
        claimedOnWorker = kiv::onGuiThread();
    });
    worker.join();
    EXPECT_TRUE(claimedOnWorker);
    kiv::claimGuiThread();
    EXPECT_FALSE(kiv::onGuiThread()) << "a later claim leaves the first one";

    kiv::setGuiThread();
    EXPECT_TRUE(kiv::onGuiThread());
    EXPECT_FALSE(onGuiThreadElsewhere());
    bool stolen = true;
    std::thread([&] {
        kiv::claimGuiThread();
        stolen = kiv::onGuiThread();
    }).join();
    EXPECT_FALSE(stolen);
    EXPECT_TRUE(kiv::onGuiThread());
}

TEST(GuiThread, TheFirstClaimHoldsUntilTheApplicationsMakerTakesOver) {
    kivtest::TestBinaryChild claims(
        "GuiThreadClaims.TheFirstClaimHoldsUntilTheApplicationsMakerTakesOver", "claims");
    ASSERT_TRUE(claims.started());
    claims.letGo();
    const std::optional<int> status = claims.waitForEnd(std::chrono::seconds(120));
    ASSERT_TRUE(status.has_value()) << "the claims' process did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
        << "the claims failed in their process (its output is above): " << *status;
}

// A part that skips in its child, for the case below.
TEST(TestBinaryChildParts, SkipsInItsChild) {
    GTEST_SKIP() << "a part that never runs";
}

// A child that runs no part, by a misspelt name or a skip, fails the parent's test: it would
// otherwise end with 0 and pass whatever it was to check.
TEST(TestBinaryChild, AChildThatRanNoPartFailsTheTest) {
    static const struct {
        const char* test;
        const char* failure;
    } cases[] = {
        {"GuiThreadClaims.NoSuchPart", "ran a test other than one"},
        {"TestBinaryChildParts.SkipsInItsChild", "skipped its part"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.test);
        EXPECT_NONFATAL_FAILURE(
            {
                kivtest::TestBinaryChild child(entry.test, "none");
                ASSERT_TRUE(child.started());
                child.letGo();
                EXPECT_TRUE(child.waitForEnd(std::chrono::seconds(120)).has_value());
            },
            entry.failure);
    }
}

}  // namespace
