// Property field orders: items read from the text, appended after it, and the shared empty order.

#include <gtest/gtest.h>

#include <string>

#include "kiv/component/order.h"

using kiv::Order;

namespace {

TEST(ComponentOrder, ItemsComeFromTheTextAndUnknownPositionsFromTheFallback) {
    const Order order("x,,y");
    EXPECT_EQ(order.count(), 2);
    EXPECT_EQ(order.getItem(0, "_left"), "x");
    EXPECT_EQ(order.getItem(1, "_top"), "y");
    EXPECT_EQ(order.getItem(2, "_width"), "_width");
    EXPECT_EQ(order.getItem(-1, "_left"), "_left");
}

// A get appends the keys it wrote behind those the order named already.
TEST(ComponentOrder, AppendedItemsFollowTheTextsItems) {
    Order fromText("_id");
    fromText.addItem("_left");
    fromText.addItem("_top");
    EXPECT_EQ(fromText.count(), 3);
    EXPECT_EQ(fromText.getItem(0, ""), "_id");
    EXPECT_EQ(fromText.getItem(2, ""), "_top");
    EXPECT_EQ(fromText.string(), "_id,_left,_top");

    Order fromItems;
    EXPECT_TRUE(fromItems.isEmpty());
    fromItems.addItem("_width");
    EXPECT_FALSE(fromItems.isEmpty());
    EXPECT_EQ(fromItems.string(), "_width");
    fromItems.addItem("_height");  // after the text was derived
    EXPECT_EQ(fromItems.string(), "_width,_height");
    EXPECT_EQ(fromItems.count(), 2);
}

TEST(ComponentOrder, TheSharedEmptyOrderIgnoresAppends) {
    Order& nil = Order::nil();
    nil.addItem("_left");
    EXPECT_EQ(nil.count(), 0);
    EXPECT_TRUE(nil.isEmpty());
    EXPECT_EQ(nil.getItem(0, "_left"), "_left");
}

}  // namespace
