/*
 * Checks that a registration gives its action a nonzero number, that findActionHandle follows that
 * number to the action, and that the number leads nowhere once the registration is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>

#include "kiv/component/action.h"
#include "kiv/component/actionhandles.h"

namespace {

TEST(ActionHandleNumbers, ANumberFindsItsActionOnlyWhileItIsRegistered) {
    kiv::Action first;
    kiv::Action second;
    auto one = std::make_unique<kiv::ActionHandleRegistration>(&first);
    kiv::ActionHandleRegistration two(&second);
    EXPECT_NE(one->id(), 0u);
    EXPECT_NE(one->id(), two.id());
    EXPECT_EQ(kiv::findActionHandle(one->id()), &first);
    EXPECT_EQ(kiv::findActionHandle(two.id()), &second);

    const uint64_t gone = one->id();
    one.reset();
    EXPECT_EQ(kiv::findActionHandle(gone), nullptr);
    // A new registration never takes the number of a gone one.
    kiv::ActionHandleRegistration three(&first);
    EXPECT_NE(three.id(), gone);
    EXPECT_EQ(kiv::findActionHandle(0), nullptr);
    // Although second is still registered, its address is not its number, so the lookup finds
    // nothing.
    EXPECT_EQ(kiv::findActionHandle(reinterpret_cast<uintptr_t>(&second)), nullptr);
}

}  // namespace
