// A row's snapshots by field: each kept where it was set while later fields grow the block,
// replaced and released exactly once, kept slots after releaseSnapshots and none after
// clearSnapshots.

#include <gtest/gtest.h>

#include <set>

#include "kiv.grid/engine/rowitem.h"

namespace {

// Snapshots that sign off in a shared set when released.
class CountedSnapshot : public kiv::ComponentData {
public:
    explicit CountedSnapshot(std::set<const CountedSnapshot*>& live)
        : ComponentData(nullptr), live_(live) {
        live_.insert(this);
    }
    ~CountedSnapshot() override { EXPECT_EQ(live_.erase(this), 1u) << "released twice"; }

private:
    std::set<const CountedSnapshot*>& live_;
};

TEST(RowItemSnapshots, KeepEachFieldAsLaterFieldsGrowTheBlock) {
    std::set<const CountedSnapshot*> live;
    kiv::grid::RowItem row(1);
    EXPECT_EQ(row.snapshot(0), nullptr);
    auto* second = new CountedSnapshot(live);
    auto* first = new CountedSnapshot(live);
    row.setSnapshot(2, second);
    row.setSnapshot(0, first);
    auto* seventh = new CountedSnapshot(live);
    row.setSnapshot(6, seventh);
    row.setSnapshot(-1, nullptr);
    EXPECT_EQ(row.snapshot(0), first);
    EXPECT_EQ(row.snapshot(2), second);
    EXPECT_EQ(row.snapshot(6), seventh);
    for (int field : {-1, 1, 3, 7, 100}) EXPECT_EQ(row.snapshot(field), nullptr) << field;

    auto* replaced = new CountedSnapshot(live);
    row.setSnapshot(2, replaced);
    EXPECT_EQ(live.count(second), 0u);
    EXPECT_EQ(row.snapshot(2), replaced);
    EXPECT_EQ(live.size(), 3u);

    row.releaseSnapshots();
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(row.snapshot(6), nullptr);
    auto* again = new CountedSnapshot(live);
    row.setSnapshot(6, again);
    EXPECT_EQ(row.snapshot(6), again);
    row.clearSnapshots();
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(row.snapshot(6), nullptr);
}

TEST(RowItemSnapshots, GoWithTheirRow) {
    std::set<const CountedSnapshot*> live;
    {
        kiv::grid::RowItem row(1);
        row.setSnapshot(0, new CountedSnapshot(live));
        row.setSnapshot(4, new CountedSnapshot(live));
    }
    EXPECT_TRUE(live.empty());
}

}  // namespace
