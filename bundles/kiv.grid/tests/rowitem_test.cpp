// A row's snapshots by field: each kept where it was set while later fields grow the block,
// replaced and released exactly once, kept slots after releaseSnapshots and none after
// clearSnapshots, none kept past the last field a row counts. The row pool: freed slots taken
// again, chunks growing with the rows and all gone with the last row, each row destroyed once.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/rowitempool.h"

namespace {

// Snapshots that sign off in a shared set when released.
class CountedSnapshot : public kiv::ComponentData {
public:
    // Each snapshot is entered in the set by address while it lives, so the set's size is the
    // number not yet destroyed. The tests pass the new object to setSnapshot and do not release it
    // themselves.
    explicit CountedSnapshot(std::set<const CountedSnapshot*>& live)
        : ComponentData(nullptr), live_(live) {
        live_.insert(this);
    }
    // A second destruction would find the address already gone and erase would return 0.
    ~CountedSnapshot() override { EXPECT_EQ(live_.erase(this), 1u) << "released twice"; }

private:
    // Held by reference, so the set must outlive the snapshots. The tests declare it before the
    // rows and pools, which are then destroyed first.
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
    // A negative field is ignored, and the fields already set stay as they were.
    row.setSnapshot(-1, nullptr);
    EXPECT_EQ(row.snapshot(0), first);
    EXPECT_EQ(row.snapshot(2), second);
    EXPECT_EQ(row.snapshot(6), seventh);
    // Covers a negative field, the gaps 1 and 3 between set fields, and 7 and 100 beyond the
    // highest one set.
    for (int field : {-1, 1, 3, 7, 100}) EXPECT_EQ(row.snapshot(field), nullptr) << field;

    // Made while the old snapshot is still alive, so the two addresses differ and the count below
    // cannot mistake the new one for the old.
    auto* replaced = new CountedSnapshot(live);
    row.setSnapshot(2, replaced);
    EXPECT_EQ(live.count(second), 0u);
    EXPECT_EQ(row.snapshot(2), replaced);
    // Fields 0, 2 and 6 hold one each.
    EXPECT_EQ(live.size(), 3u);

    row.releaseSnapshots();
    EXPECT_TRUE(live.empty());
    EXPECT_EQ(row.snapshot(6), nullptr);
    // The row stays usable after a release: the same field takes a new snapshot.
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

TEST(RowItemSnapshots, PastTheLastCountedFieldAreReleasedAtOnce) {
    std::set<const CountedSnapshot*> live;
    kiv::grid::RowItem row(1);
    constexpr int last = kiv::grid::RowItem::kMaxSnapshots - 1;
    auto* kept = new CountedSnapshot(live);
    row.setSnapshot(last, kept);
    EXPECT_EQ(row.snapshot(last), kept);
    // The row takes over the snapshot even though it has no place for it, and destroys it within
    // the call. The live count therefore stays at 1 and the caller has nothing to free.
    row.setSnapshot(last + 1, new CountedSnapshot(live));
    EXPECT_EQ(row.snapshot(last + 1), nullptr);
    EXPECT_EQ(live.size(), 1u);
    EXPECT_EQ(row.snapshot(last), kept);
}

using kiv::grid::RowItemPool;

TEST(RowItemPool, TakesAFreedSlotBeforeANewOne) {
    RowItemPool pool;
    RowItemPool::Held first = pool.make(1);
    RowItemPool::Held second = pool.make(2);
    // Kept for comparing addresses; once the handle is reset, the row behind it is gone.
    kiv::grid::RowItem* slot = second.get();
    // The first row is still held, so the pool is not empty and keeps its chunk along with the
    // freed slot.
    second.reset();
    EXPECT_EQ(pool.liveCount(), 1u);
    RowItemPool::Held third = pool.make(3);
    EXPECT_EQ(third.get(), slot);
    EXPECT_EQ(third->serial(), 3u);
    EXPECT_EQ(third->childIndex, -1) << "the slot's row is made afresh";
    EXPECT_EQ(pool.chunkCount(), 1u);
}

TEST(RowItemPool, GrowsByChunksAndLetsThemGoWithTheLastRow) {
    RowItemPool pool;
    // With the chunk sizes listed below this is 48 + 2048 = 2096 rows. The seven growing chunks
    // hold 2032, so an eighth is needed, within the bounds checked.
    const std::size_t rows = RowItemPool::kFirstChunkRows * 3 + RowItemPool::kMaxChunkRows * 2;
    std::vector<RowItemPool::Held> made;
    std::set<const kiv::grid::RowItem*> distinct;
    for (std::size_t i = 0; i < rows; ++i) {
        made.push_back(pool.make(i));
        made.back()->childIndex = static_cast<int>(i);
        distinct.insert(made.back().get());
    }
    EXPECT_EQ(distinct.size(), rows);
    // Read back only after the last row is made, so a row moved or overlapped by later growth
    // would show a wrong index.
    for (std::size_t i = 0; i < rows; ++i) ASSERT_EQ(made[i]->childIndex, static_cast<int>(i));
    // 16, 32, 64 .. 1024, then 1024 a chunk: far fewer blocks than rows.
    EXPECT_GT(pool.chunkCount(), 2u);
    EXPECT_LT(pool.chunkCount(), 16u);
    // Giving back one row out of many must not free the chunks the others live in.
    made.pop_back();
    EXPECT_GT(pool.chunkCount(), 0u);
    made.clear();
    EXPECT_EQ(pool.liveCount(), 0u);
    EXPECT_EQ(pool.chunkCount(), 0u);
    RowItemPool::Held again = pool.make(7);
    EXPECT_EQ(pool.chunkCount(), 1u);
}

TEST(RowItemPool, DestroysEachRowOnceWithItsSnapshots) {
    std::set<const CountedSnapshot*> live;
    RowItemPool pool;
    RowItemPool::Held kept = pool.make(1);
    {
        RowItemPool::Held row = pool.make(2);
        row->setSnapshot(0, new CountedSnapshot(live));
        row->setSnapshot(3, new CountedSnapshot(live));
    }
    // This row goes while another is still held, so its snapshots are released by the row's own
    // end and not by the pool giving up its chunks.
    EXPECT_TRUE(live.empty());
    kept->setSnapshot(1, new CountedSnapshot(live));
    // Now the last row goes, the case in which the chunks are freed too. Its snapshot must still
    // be destroyed exactly once.
    kept.reset();
    EXPECT_TRUE(live.empty());
}

}  // namespace
