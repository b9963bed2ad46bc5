// The flat row index against a std::map kept beside it: after every put and removal each key
// held or dropped is found as the map says, also where probe runs wrap round the table's end
// and removals leave holes inside them. The keys are read off the rows (here their child index).

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "kiv.grid/engine/rowindex.h"

using kiv::grid::RowItem;

namespace {

struct IndexKey {
    std::uint64_t operator()(const RowItem& row) const {
        return static_cast<std::uint64_t>(row.childIndex);
    }
};
using RowIndex = kiv::grid::RowIndex<IndexKey>;

// Rows made on demand, each with its key, kept until the test ends.
class Rows {
public:
    RowItem* make(std::uint64_t key) {
        made_.push_back(std::make_unique<RowItem>(made_.size() + 1));
        made_.back()->childIndex = static_cast<int>(key);
        return made_.back().get();
    }

private:
    std::vector<std::unique_ptr<RowItem>> made_;
};

void expectSame(const RowIndex& index, const std::map<std::uint64_t, RowItem*>& expected,
                const std::vector<std::uint64_t>& probes) {
    ASSERT_EQ(index.size(), expected.size());
    for (std::uint64_t key : probes) {
        const auto it = expected.find(key);
        EXPECT_EQ(index.find(key), it == expected.end() ? nullptr : it->second) << "key " << key;
    }
}

TEST(RowIndex, AgreesWithAMapThroughMixedPutsAndRemovals) {
    struct Case {
        const char* name;
        std::uint64_t stride;  // keys are stride * (1..span)
        std::uint64_t span;
    };
    const Case cases[] = {
        {"serials", 1, 300},
        {"aligned addresses", 0x40, 300},
        {"page-apart addresses", 0x1000, 300},
        {"a few keys crowding a small table", 1, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        RowIndex index;
        std::map<std::uint64_t, RowItem*> expected;
        std::vector<std::uint64_t> probes;
        for (std::uint64_t n = 1; n <= c.span + 5; ++n) probes.push_back(n * c.stride);
        std::mt19937 random(7);
        for (int step = 0; step < 4000; ++step) {
            const std::uint64_t key = c.stride * (1 + random() % c.span);
            const unsigned op = random() % 3;
            if (op < 2) {
                RowItem* row = rows.make(key);
                index.put(row);
                expected[key] = row;
            } else {
                EXPECT_EQ(index.remove(key), expected.erase(key) == 1);
            }
            if (step % 97 == 0) expectSame(index, expected, probes);
        }
        expectSame(index, expected, probes);
        // Emptied one key at a time, every other key is still found after each removal.
        while (!expected.empty()) {
            const std::uint64_t key = expected.begin()->first;
            EXPECT_TRUE(index.remove(key));
            expected.erase(key);
            expectSame(index, expected, probes);
        }
        // An index emptied by removals takes keys again.
        RowItem* again = rows.make(c.stride);
        index.put(again);
        EXPECT_EQ(index.find(c.stride), again);
        EXPECT_EQ(index.size(), 1u);
    }
}

TEST(RowIndex, RemovalOfAnotherRowsKeyKeepsTheEntry) {
    Rows rows;
    RowIndex index;
    RowItem* held = rows.make(42);
    index.put(held);
    EXPECT_FALSE(index.remove(42, rows.make(42)));
    EXPECT_EQ(index.find(42), held);
    EXPECT_TRUE(index.remove(42, held));
    EXPECT_EQ(index.find(42), nullptr);
    EXPECT_FALSE(index.remove(42));
}

TEST(RowIndex, KeyZeroIsNeverHeldAndClearEmpties) {
    Rows rows;
    RowIndex index;
    EXPECT_EQ(index.find(0), nullptr);
    index.put(rows.make(0));
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(0), nullptr);
    for (std::uint64_t k = 1; k <= 100; ++k) index.put(rows.make(k));
    RowItem* replacing = rows.make(7);
    index.put(replacing);
    EXPECT_EQ(index.size(), 100u);
    EXPECT_EQ(index.find(7), replacing);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(7), nullptr);
    RowItem* after = rows.make(7);
    index.put(after);
    EXPECT_EQ(index.find(7), after);
}

}  // namespace
