// The table of paths found: every path answers its own node and id, whatever the table grew
// through, paths that begin alike stay apart, and the first node added under a path keeps it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.tmk2/foundpathtable.h"

namespace {

using kiv::data::Record;
using kiv::tmk2::projectnode::FoundPathTable;

std::wstring pathOf(int i) {
    // Every third path is the one before with one more part: texts that begin alike.
    return i % 3 == 2
               ? pathOf(i - 1) + L"/子"
               : L"工程/folder" + std::to_wstring(i / 3) + L"/file" + std::to_wstring(i) + L".b.jm";
}

std::string idOf(int i) {
    return i % 7 == 0 ? std::string() : "{id-" + std::to_string(i * 7919) + "}";
}

TEST(FoundPathTable, EveryPathAnswersItsOwnNodeAndIdThroughGrowth) {
    constexpr int kPaths = 5000;
    std::vector<Record> nodes(kPaths);
    FoundPathTable table;
    for (int i = 0; i < kPaths; ++i) {
        table.add(pathOf(i), &nodes[i], idOf(i));
        // The first ones stay found while the table grows past them.
        FoundPathTable::Hit hit{};
        ASSERT_TRUE(table.find(pathOf(0), hit)) << "after " << i;
        ASSERT_EQ(hit.record, &nodes[0]);
    }
    EXPECT_EQ(table.size(), static_cast<std::size_t>(kPaths));
    for (int i = 0; i < kPaths; ++i) {
        FoundPathTable::Hit hit{};
        ASSERT_TRUE(table.find(pathOf(i), hit)) << i;
        EXPECT_EQ(hit.record, &nodes[i]) << i;
        EXPECT_EQ(hit.id, idOf(i)) << i;
    }
    FoundPathTable::Hit hit{};
    EXPECT_FALSE(table.find(L"工程/folder1", hit));
    EXPECT_FALSE(table.find(pathOf(1) + L"/", hit));
    EXPECT_FALSE(table.find(L"", hit));
}

TEST(FoundPathTable, TheFirstNodeUnderAPathKeepsItAndClearForgetsAll) {
    Record first;
    Record second;
    FoundPathTable table;
    FoundPathTable::Hit hit{};
    EXPECT_FALSE(table.find(L"a", hit)) << "an empty table finds nothing";
    table.add(L"a", &first, "1");
    table.add(L"a", &second, "2");
    ASSERT_TRUE(table.find(L"a", hit));
    EXPECT_EQ(hit.record, &first);
    EXPECT_EQ(hit.id, "1");
    EXPECT_EQ(table.size(), 1u);
    table.clear();
    EXPECT_FALSE(table.find(L"a", hit));
    table.add(L"a", &second, "2");
    ASSERT_TRUE(table.find(L"a", hit));
    EXPECT_EQ(hit.record, &second);
}

}  // namespace
