// Load-time objects: the owner thread and the fixed module signal ids.

#include <gtest/gtest.h>

#include <thread>

#include "kiv/component/eventid.h"
#include "kiv/runtime/globals.h"
#include "kiv/tasks/runlater.h"

namespace {

TEST(RuntimeGlobals, TheLoadingThreadOwnsTheRunLaterQueueWhoeverAsksFirst) {
    kiv::createLoadTimeObjects();  // already done at load: nothing changes
    bool ownerElsewhere = true;
    std::thread other(
        [&ownerElsewhere] { ownerElsewhere = kiv::RunLaterManager::instance().isOwnerThread(); });
    other.join();
    EXPECT_FALSE(ownerElsewhere);
    EXPECT_TRUE(kiv::RunLaterManager::instance().isOwnerThread());
}

TEST(RuntimeGlobals, ModuleSignalsHaveAnEmptyMask) {
    EXPECT_EQ(kiv::moduleRunEvent().name(), "kiv.common.feature.signal.module.run");
    EXPECT_EQ(kiv::moduleInitEvent().mask(), "");
    EXPECT_EQ(&kiv::moduleActiveEvent(), &kiv::moduleActiveEvent());
}

}  // namespace
