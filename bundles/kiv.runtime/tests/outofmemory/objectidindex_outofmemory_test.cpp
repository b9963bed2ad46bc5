// The store's id index when an allocation fails. A program of its own: the operators new and
// delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "kiv/base/sysutils.h"
#include "kiv/store/objectidindex.h"
#include "kivtest/failingallocation.h"

namespace {

using kiv::ObjectEntry;
using kiv::ObjectIdIndex;

// A read's GUID rows wait for their slots until the first look-up: a look-up that runs out of
// memory while placing them throws, and the next one finds every row all the same.
TEST(ObjectIdIndexOutOfMemory, ALookUpThatFailsToPlaceTheReadRowsLeavesThemToTheNext) {
    for (long failAt = 0;; ++failAt) {
        std::vector<ObjectEntry> objects;
        ObjectIdIndex index;
        for (int i = 0; i < 2000; ++i) {
            objects.push_back({kiv::generateGuid(), 0});
            const std::string& id = objects.back().id;
            ASSERT_TRUE(index.noteGuidRow(id.data(), id.size(), i));
        }
        ASSERT_TRUE(index.placeNotedWhenNeeded(objects));
        kivtest::allocationsBeforeFailure = failAt;
        try {
            index.find(objects[1234].id, objects);
        } catch (const std::bad_alloc&) {
        }
        const bool ranOut = kivtest::allocationFailed();
        for (int i = 0; i < 2000; i += 7) {
            ASSERT_EQ(index.find(objects[i].id, objects), i) << "failing at " << failAt;
        }
        EXPECT_EQ(index.size(), 2000u) << "failing at " << failAt;
        if (!ranOut) break;
    }
}

}  // namespace
