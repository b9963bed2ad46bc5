// Layout geometry: the vertical stack shares spare height among flexible items; items at their
// own geometry give the layout its extent.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "kiv.grid/engine/layoutgeometry.h"

using kiv::grid::LayoutItem;

namespace {

struct Item {
    int height;
    int minimumHeight;
};

std::vector<std::unique_ptr<LayoutItem>> makeItems(const std::vector<Item>& specs) {
    std::vector<std::unique_ptr<LayoutItem>> items;
    for (const Item& s : specs) {
        items.push_back(std::make_unique<LayoutItem>());
        items.back()->setSizeHints(10, s.height, 0, s.minimumHeight, 0);
    }
    return items;
}

std::vector<LayoutItem*> pointers(const std::vector<std::unique_ptr<LayoutItem>>& items) {
    std::vector<LayoutItem*> out;
    for (const auto& item : items) out.push_back(item.get());
    return out;
}

TEST(GridLayout, StackSharesTheSpareHeightEvenly) {
    struct Case {
        const char* title;
        std::vector<Item> items;
        std::vector<int> heights;
        std::vector<int> tops;
    } cases[] = {
        {"three flexible of minimum 10", {{0, 10}, {0, 10}, {0, 10}}, {34, 33, 33}, {0, 34, 67}},
        {"fixed 40 and flexible 10", {{40, -40}, {0, 10}}, {40, 60}, {0, 40}},
        {"only fixed items leave the rest unused", {{30, -30}, {20, -20}}, {30, 20}, {0, 30}},
    };
    for (const Case& c : cases) {
        auto items = makeItems(c.items);
        ASSERT_TRUE(kiv::grid::stackVertically({5, 10, 204, 109}, 200, 100, pointers(items)))
            << c.title;
        for (size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->height(), c.heights[i]) << c.title << " " << i;
            EXPECT_EQ(items[i]->width(), 200) << c.title << " " << i;
            EXPECT_EQ(items[i]->y(), c.tops[i]) << c.title << " " << i;
            EXPECT_EQ(items[i]->rect().top, 10 + c.tops[i]) << c.title << " " << i;
            EXPECT_EQ(items[i]->rect().bottom, 10 + c.tops[i] + c.heights[i] - 1) << c.title;
        }
    }
}

TEST(GridLayout, AnOverfullStackMovesNothing) {
    auto items = makeItems({{70, -70}, {50, -50}, {0, 10}});
    items[0]->setPosition(3, 4);
    EXPECT_FALSE(kiv::grid::stackVertically({0, 0, 99, 99}, 100, 100, pointers(items)));
    EXPECT_EQ(items[0]->x(), 3);
    EXPECT_EQ(items[0]->y(), 4);
    EXPECT_EQ(items[0]->width(), 10);
    EXPECT_EQ(items[2]->height(), 10);
}

TEST(GridLayout, StackMinimumIsTheWidestAndTheSummedHeights) {
    auto items = makeItems({{0, 10}, {0, 15}});
    items[1]->setSizeHints(0, 0, 40, 15, 0);
    items[1]->setPosition(7, 0);
    int width = 0;
    int height = 0;
    kiv::grid::stackMinimum(pointers(items), width, height);
    EXPECT_EQ(width, 47);
    EXPECT_EQ(height, 25);
}

TEST(GridLayout, ItemsAtTheirOwnGeometryGiveTheExtent) {
    std::vector<std::unique_ptr<LayoutItem>> items;
    for (auto g : {std::vector<int>{0, 0, 100, 50}, std::vector<int>{120, 0, 30, 30}}) {
        items.push_back(std::make_unique<LayoutItem>());
        items.back()->setPosition(g[0], g[1]);
        items.back()->setSizeHints(0, 0, -g[2], -g[3], 0);
    }
    int width = 0;
    int height = 0;
    kiv::grid::placeAtOwnGeometry(pointers(items), width, height);
    EXPECT_EQ(width, 150);
    EXPECT_EQ(height, 50);
    EXPECT_EQ(items[1]->rect().left, 120);
    EXPECT_EQ(items[1]->rect().right, 149);
    EXPECT_EQ(kiv::grid::layoutSide(width, -200), 200);
    EXPECT_EQ(kiv::grid::layoutSide(width, 0), 150);
    EXPECT_EQ(kiv::grid::layoutSide(width, 300), 300);
}

}  // namespace
