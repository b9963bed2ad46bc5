/*
 * Checks that a message box hook receives what would be shown, and that setting a hook returns the
 * one it replaces.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "launcher/messagebox.h"

namespace {

TEST(MessageBox, AHookReceivesTheCaptionAndTextAndCanBeRemoved) {
    std::vector<std::pair<std::string, std::string>> shown;
    auto previous =
        kiv::launcher::setMessageBoxHook([&](const std::string& caption, const std::string& text) {
            shown.emplace_back(caption, text);
        });
    EXPECT_FALSE(previous);
    kiv::launcher::showInformation("程序已经运行");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "提示");
    EXPECT_EQ(shown[0].second, "程序已经运行");

    // The lambda refers to the local vector, so it must be unhooked before the test returns.
    auto mine = kiv::launcher::setMessageBoxHook({});
    EXPECT_TRUE(mine);
}

}  // namespace
