// Views are named by the number they got at construction: each live view has its own, a
// number finds its view and model while the view lives and nothing afterwards.

#include <gtest/gtest.h>

#include <memory>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/view/viewhandles.h"
#include "kx/widget/qpxlview.h"

namespace {

TEST(ViewHandlesTest, NumbersNameLiveViewsOnly) {
    entitytest::ensureGuiApplication();
    auto first = std::make_unique<QPxlView>();
    auto second = std::make_unique<QPxlView>();
    const unsigned long long one = kx::viewHandle(&first->kxview());
    const unsigned long long two = kx::viewHandle(&second->kxview());
    EXPECT_NE(one, 0u);
    EXPECT_NE(two, 0u);
    EXPECT_NE(one, two);
    EXPECT_EQ(kx::findView(one), &first->kxview());
    EXPECT_EQ(kx::findViewModel(two), &second->kxmodel());
    kx::Data design;
    EXPECT_TRUE(kx::getViewDesignData(one, design));
    EXPECT_EQ(kx::viewHandle(nullptr), 0u);
    EXPECT_EQ(kx::findView(0), nullptr);

    first.reset();
    EXPECT_EQ(kx::findView(one), nullptr);
    EXPECT_EQ(kx::findViewModel(one), nullptr);
    kx::Data none;
    EXPECT_FALSE(kx::getViewDesignData(one, none));
    EXPECT_EQ(kx::findView(two), &second->kxview());
    auto third = std::make_unique<QPxlView>();
    EXPECT_NE(kx::viewHandle(&third->kxview()), one) << "numbers are never reused";
}

}  // namespace
