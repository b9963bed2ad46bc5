// The flat row index against a std::map kept beside it: after every put and removal each key
// held or dropped is found as the map says, also where probe runs wrap round the table's end
// and removals leave holes inside them.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <vector>

#include "kiv.grid/engine/rowindex.h"

using kiv::grid::RowIndex;
using kiv::grid::RowItem;

namespace {

RowItem* rowFor(std::uint64_t n) {
    return reinterpret_cast<RowItem*>(static_cast<std::uintptr_t>(n * 16 + 8));
}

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
        RowIndex index;
        std::map<std::uint64_t, RowItem*> expected;
        std::vector<std::uint64_t> probes;
        for (std::uint64_t n = 1; n <= c.span + 5; ++n) probes.push_back(n * c.stride);
        std::mt19937 random(7);
        for (int step = 0; step < 4000; ++step) {
            const std::uint64_t key = c.stride * (1 + random() % c.span);
            const unsigned op = random() % 3;
            if (op < 2) {
                RowItem* row = rowFor(step);
                index.put(key, row);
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
        index.put(c.stride, rowFor(1));
        EXPECT_EQ(index.find(c.stride), rowFor(1));
        EXPECT_EQ(index.size(), 1u);
    }
}

TEST(RowIndex, RemovalOfAnotherRowsKeyKeepsTheEntry) {
    RowIndex index;
    index.put(42, rowFor(1));
    EXPECT_FALSE(index.remove(42, rowFor(2)));
    EXPECT_EQ(index.find(42), rowFor(1));
    EXPECT_TRUE(index.remove(42, rowFor(1)));
    EXPECT_EQ(index.find(42), nullptr);
    EXPECT_FALSE(index.remove(42));
}

TEST(RowIndex, KeyZeroIsNeverHeldAndClearEmpties) {
    RowIndex index;
    EXPECT_EQ(index.find(0), nullptr);
    index.put(0, rowFor(1));
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(0), nullptr);
    for (std::uint64_t k = 1; k <= 100; ++k) index.put(k, rowFor(k));
    index.put(7, rowFor(700));
    EXPECT_EQ(index.size(), 100u);
    EXPECT_EQ(index.find(7), rowFor(700));
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(7), nullptr);
    index.put(7, rowFor(7));
    EXPECT_EQ(index.find(7), rowFor(7));
}

}  // namespace
