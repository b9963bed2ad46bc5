#include <gtest/gtest.h>

#include <deque>

#include "kiv/data/variant.h"
#include "kiv/tasks/runlatervalueindex.h"

namespace {

using kiv::RunLaterValueIndex;
using kiv::data::Variant;

TEST(RunLaterValueIndex, FindsOnlyEqualValuesWhateverTheirHashesShare) {
    struct Case {
        const char* name;
        size_t count;
        size_t (*hashOf)(size_t i);
    };
    const Case cases[] = {
        {"distinct hashes", 1000, [](size_t i) { return i * 31; }},
        {"hashes counted up", 1000, [](size_t i) { return i + size_t{0x9E3779B97F4A7C15ull}; }},
        {"one hash for all", 200, [](size_t) { return size_t{7}; }},
        {"hashes apart only in high bits", 1000, [](size_t i) { return i << 40; }},
        {"four runs counted up, a group in the high word", 4000,
         [](size_t i) {
             return ((i / 1000 + 1) << 32 | i % 1000) + size_t{0x9E3779B97F4A7C15ull};
         }},
        {"two runs counted up from a power of two apart", 2000,
         [](size_t i) { return (i / 1000) * 65536 + i % 1000; }},
        {"sixty-four hashes, groups that overflow into others", 2000,
         [](size_t i) { return i % 64; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::deque<Variant> queued;
        RunLaterValueIndex index;
        for (size_t i = 0; i < c.count; ++i) {
            const Variant value(static_cast<int>(i));
            ASSERT_EQ(index.find(c.hashOf(i), value), nullptr);
            queued.push_back(value);
            index.insert(c.hashOf(i), &queued.back());
        }
        EXPECT_EQ(index.size(), c.count);
        for (size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(index.find(c.hashOf(i), Variant(static_cast<int>(i))), &queued[i]);
        }
        // An equal value under another hash, and an unequal one under a used hash, are new.
        EXPECT_EQ(index.find(c.hashOf(0) + 1, Variant(0)), nullptr);
        EXPECT_EQ(index.find(c.hashOf(0), Variant(-1)), nullptr);
    }
}

// Cleared after growing many times (and with hashes that share slots), the index finds none
// of its old values, keeps its table, and takes new ones as a fresh index does.
TEST(RunLaterValueIndex, AClearedIndexForgetsEveryValueAndKeepsItsTable) {
    const auto hashOf = [](size_t i) { return i % 5 == 0 ? size_t{7} : i * 31; };
    std::deque<Variant> first;
    RunLaterValueIndex index;
    for (size_t i = 0; i < 600; ++i) {
        first.emplace_back(static_cast<int>(i));
        index.insert(hashOf(i), &first.back());
    }
    const size_t capacity = index.capacity();
    ASSERT_GE(capacity, 600u);
    index.clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.capacity(), capacity);
    for (size_t i = 0; i < 600; ++i) {
        EXPECT_EQ(index.find(hashOf(i), first[i]), nullptr) << i;
    }
    std::deque<Variant> second;
    for (size_t i = 0; i < 900; ++i) {
        second.emplace_back(static_cast<int>(i));
        ASSERT_EQ(index.find(hashOf(i), second.back()), nullptr) << i;
        index.insert(hashOf(i), &second.back());
    }
    for (size_t i = 0; i < 900; ++i) EXPECT_EQ(index.find(hashOf(i), second[i]), &second[i]);

    RunLaterValueIndex other;
    other.swap(index);
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.find(hashOf(1), second[1]), nullptr);
    EXPECT_EQ(other.size(), 900u);
    EXPECT_EQ(other.find(hashOf(1), second[1]), &second[1]);
}

// Moved into a larger empty index, the values are found there and it takes more before it
// grows; the larger index is left with the smaller table, empty.
TEST(RunLaterValueIndex, MovedIntoALargerIndexItKeepsItsValuesInTheLargerTable) {
    const auto hashOf = [](size_t i) { return i % 3 == 0 ? size_t{7} : i; };
    std::deque<Variant> values;
    RunLaterValueIndex larger;
    for (size_t i = 0; i < 100; ++i) {
        values.emplace_back(static_cast<int>(i));
        larger.insert(hashOf(i), &values.back());
    }
    larger.clear();
    RunLaterValueIndex index;
    for (size_t i = 0; i < 8; ++i) index.insert(hashOf(i), &values[i]);
    const size_t smallCapacity = index.capacity();
    const size_t largeCapacity = larger.capacity();
    ASSERT_LT(smallCapacity, largeCapacity);

    index.moveInto(larger);
    EXPECT_EQ(index.capacity(), largeCapacity);
    EXPECT_EQ(index.size(), 8u);
    EXPECT_EQ(larger.capacity(), smallCapacity);
    EXPECT_EQ(larger.size(), 0u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(index.find(hashOf(i), values[i]), &values[i]);
        EXPECT_EQ(larger.find(hashOf(i), values[i]), nullptr);
    }
    for (size_t i = 8; i < 100; ++i) {
        ASSERT_EQ(index.find(hashOf(i), values[i]), nullptr);
        index.insert(hashOf(i), &values[i]);
    }
    EXPECT_EQ(index.capacity(), largeCapacity);
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(index.find(hashOf(i), values[i]), &values[i]);
}

// The index says ahead of each insert whether that insert grows its table, from the first.
TEST(RunLaterValueIndex, SaysWhichInsertGrowsIt) {
    std::deque<Variant> values;
    RunLaterValueIndex index;
    size_t grown = 0;
    for (size_t i = 0; i < 300; ++i) {
        const bool grows = index.insertGrows();
        const size_t capacity = index.capacity();
        values.emplace_back(static_cast<int>(i));
        index.insert(i, &values.back());
        EXPECT_EQ(index.capacity() != capacity, grows) << i;
        grown += grows ? 1 : 0;
    }
    EXPECT_GE(grown, 5u);
    index.clear();
    EXPECT_FALSE(index.insertGrows());
}

TEST(RunLaterValueIndex, AnEmptyIndexFindsNothing) {
    RunLaterValueIndex index;
    EXPECT_EQ(index.find(0, Variant(0)), nullptr);
    index.insert(0, nullptr);
    EXPECT_EQ(index.size(), 0u);
}

}  // namespace
