// The desktop's run-later values folded into one rebuild.

#include <gtest/gtest.h>

#include <list>
#include <string>

#include "kiv.workbench/rebuildrequest.h"
#include "kiv/data/variant.h"

namespace {

using kiv::data::Variant;
using kiv::workbench::RebuildRequest;

// Each row holds the values of one run-later delivery and the flags that
// RebuildRequest::fromRunLater must fold them into.
struct Delivery {
    const char* name;
    std::list<Variant> items;
    bool menus;
    bool toolBars;
};

// The integer 2 asks for menus, 3 for tool bars, 1 for both, and 0 for nothing. Repeats add
// nothing, so 2, 3, 2 is still one request. The type counts as well as the value: 2.0, "3" and a
// long long 1 are passed over.
TEST(RebuildRequestTest, ValuesOfOneDeliveryMakeOneRebuild) {
    const std::vector<Delivery> deliveries = {
        {"menus and tool bars coalesced", {Variant(2), Variant(3), Variant(2)}, true, true},
        {"menus only", {Variant(2)}, true, false},
        {"tool bars only", {Variant(3), Variant(3)}, false, true},
        {"everything among others", {Variant(2), Variant(1)}, true, true},
        {"the start value", {Variant(0)}, false, false},
        {"other kinds",
         {Variant(2.0), Variant("3"), Variant(static_cast<long long>(1))},
         false,
         false},
        {"nothing", {}, false, false},
    };
    for (const Delivery& delivery : deliveries) {
        SCOPED_TRACE(delivery.name);
        const RebuildRequest request = RebuildRequest::fromRunLater(delivery.items);
        EXPECT_EQ(request.menus, delivery.menus);
        EXPECT_EQ(request.toolBars, delivery.toolBars);
        // Actions are rebuilt with either part: a lone 2 sets menus and actions but not tool bars.
        EXPECT_EQ(request.actions, delivery.menus || delivery.toolBars);
        EXPECT_EQ(request.any(), delivery.menus || delivery.toolBars);
    }
}

}  // namespace
