// The process's GUI thread: none until claimed, the first claim holds against later ones, and
// the maker of the GUI application takes it over. Nothing else in this binary claims it.

#include <gtest/gtest.h>

#include <thread>

#include "kiv/tasks/guithread.h"

namespace {

bool onGuiThreadElsewhere() {
    bool answer = true;
    std::thread([&] { answer = kiv::onGuiThread(); }).join();
    return answer;
}

TEST(GuiThread, TheFirstClaimHoldsUntilTheApplicationsMakerTakesOver) {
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

}  // namespace
