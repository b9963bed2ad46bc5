// The flat table of values by guid that the business-object list and its log keep: look-ups,
// first value kept, erasures that leave the other keys reachable, and the order of the keys.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "kiv.mvc/model/guidtable.h"

namespace {

using Table = kiv::mvc::GuidTable<int>;

std::vector<std::pair<std::string, int>> contents(const Table& table) {
    std::vector<std::pair<std::string, int>> out;
    table.forEach([&](const std::string& key, int value) { out.emplace_back(key, value); });
    return out;
}

TEST(MvcGuidTable, KeepsTheFirstValueOfAKey) {
    Table table;
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_TRUE(table.emplace("a", 1));
    EXPECT_FALSE(table.emplace("a", 2));
    auto [value, made] = table.tryEmplace("a");
    EXPECT_FALSE(made);
    ASSERT_NE(table.find("a"), nullptr);
    EXPECT_EQ(*table.find("a"), 1);
    EXPECT_EQ(value, table.find("a"));
    EXPECT_EQ(table.size(), 1u);
    table.clear();
    EXPECT_TRUE(table.empty());
    EXPECT_EQ(table.find("a"), nullptr);
    EXPECT_TRUE(table.emplace("a", 3));
    EXPECT_EQ(*table.find("a"), 3);
}

// Against a map and a list of keys in order, over inserts, erasures and re-inserts of a few
// hundred keys: the table grows, runs of slots close up behind erased keys and dead entries
// are dropped, each at several points of the sequence.
TEST(MvcGuidTable, FollowsAMapThroughInsertsAndErasures) {
    struct Case {
        const char* name;
        int keys;
        int steps;
        std::size_t reserved;
        std::size_t appendRoom;
    };
    const Case cases[] = {
        {"growing from empty", 300, 4000, 0, 0},
        {"reserved ahead", 300, 4000, 1000, 0},
        // The slots grow twice while the entries stay where they are.
        {"room for appends beyond the slots", 300, 4000, 60, 400},
        {"few keys, many erasures", 12, 2000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        table.reserve(c.reserved, c.appendRoom);
        std::map<std::string, int> expected;
        std::vector<std::string> order;
        std::uint32_t seed = 12345;
        const auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 8;
        };
        for (int step = 0; step < c.steps; ++step) {
            const std::string key = "g" + std::to_string(next() % c.keys);
            const int value = static_cast<int>(next() % 1000);
            if (next() % 3 == 0) {
                const bool had = expected.erase(key) > 0;
                EXPECT_EQ(table.erase(key), had) << key;
                if (had) order.erase(std::find(order.begin(), order.end(), key));
            } else {
                const bool made = expected.emplace(key, value).second;
                EXPECT_EQ(table.emplace(key, value), made) << key;
                if (made) order.push_back(key);
            }
            ASSERT_EQ(table.size(), expected.size());
        }
        for (int k = 0; k < c.keys; ++k) {
            const std::string key = "g" + std::to_string(k);
            auto known = expected.find(key);
            const int* found = table.find(key);
            if (known == expected.end()) {
                EXPECT_EQ(found, nullptr) << key;
            } else {
                ASSERT_NE(found, nullptr) << key;
                EXPECT_EQ(*found, known->second) << key;
            }
        }
        std::vector<std::pair<std::string, int>> inOrder;
        for (const std::string& key : order) inOrder.emplace_back(key, expected[key]);
        EXPECT_EQ(contents(table), inOrder);
    }
}

}  // namespace
