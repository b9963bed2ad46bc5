// A store's text slab when an allocation fails. A program of its own: the operators new and
// delete are replaced here, for every test of the program.

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>

#include "kiv/store/textpool.h"
#include "kivtest/failingallocation.h"

namespace {

// Makes `before` texts, then fails each allocation of the next make in turn; the slab then
// hands out 200 more texts, each new.
void failEachAllocationOfAMake(int before) {
    for (long failAt = 0;; ++failAt) {
        kiv::TextSlab<std::wstring> slab;
        std::set<std::wstring*> made;
        for (int i = 0; i < before; ++i) made.insert(slab.make());
        kivtest::allocationsBeforeFailure = failAt;
        try {
            made.insert(slab.make());
        } catch (const std::bad_alloc&) {
        }
        const bool ranOut = kivtest::allocationFailed();
        for (int i = 0; i < 200; ++i) {
            std::wstring* text = slab.make();
            ASSERT_TRUE(made.insert(text).second) << "failing at " << failAt;
            text->assign(40, L'x');
        }
        if (!ranOut) break;
    }
}

// A make that runs out of memory for a new block throws and leaves the slab as it was: the
// makes after it hand out texts of their own, each usable.
TEST(TextSlabOutOfMemory, AMakeThatFailsForANewBlockLeavesTheSlabWhole) {
    // The first block, and one past the first two (16 and 32 texts).
    for (const int before : {0, 48}) {
        SCOPED_TRACE(before);
        failEachAllocationOfAMake(before);
    }
}

}  // namespace
