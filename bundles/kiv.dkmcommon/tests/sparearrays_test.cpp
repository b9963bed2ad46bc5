// The arrays of released value buffers kept for the next buffer: which are kept, which request
// takes which, the bound on what is kept, and that a taken array holds none of the values of the
// buffer that gave it.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "kiv.dkmcommon/bufferstore.h"
#include "kiv.dkmcommon/sparearrays.h"

namespace {

namespace dc = kiv::dkmcommon;
using Doubles = dc::ValueArray<double>;
using Narrow = dc::ValueArray<int32_t>;
using Spare = dc::SpareArrays<Doubles>;

// The number of doubles that exactly fills the smallest array worth keeping. An array of kLarge is
// kept and one of kLarge - 1 is not, so the tests state their sizes as multiples of it.
constexpr std::size_t kLarge = dc::kSpareArrayBytes / sizeof(double);

// The capacity comes from the reserve alone, since the one value fits into it for any count above
// 0. That value lets a test see whether a taken array comes back empty.
Doubles withRoom(std::size_t count) {
    Doubles values;
    values.reserve(count);
    values.push_back(1.5);
    return values;
}

// The kept arrays are static and outlive a test, so they are cleared before and after each one; a
// leftover would change the counts and use up part of the bound.
class SpareArraysTest : public ::testing::Test {
protected:
    void SetUp() override { clear(); }
    void TearDown() override { clear(); }
    static void clear() {
        Spare::clear();
        dc::SpareArrays<Narrow>::clear();
        dc::SpareArrays<dc::ValueArray<long long>>::clear();
        dc::SpareArrays<dc::ValueArray<unsigned int>>::clear();  // the bound counts every type
    }
};

TEST_F(SpareArraysTest, OnlyLargeArraysAreKeptAndARequestTakesTheSmallestThatFits) {
    Doubles small = withRoom(kLarge - 1);
    Spare::give(small);
    EXPECT_EQ(Spare::count(), 0u) << "below the size kept";

    // Given from largest to smallest, so taking simply the first that fits would fail the first
    // case below.
    for (std::size_t room : {4 * kLarge, 2 * kLarge, kLarge}) {
        Doubles values = withRoom(room);
        Spare::give(values);
        // Giving moves the array out, and the giver is left with no room of its own.
        EXPECT_EQ(values.capacity(), 0u);
    }
    ASSERT_EQ(Spare::count(), 3u);

    struct Case {
        std::size_t asked;
        bool taken;
        std::size_t room;
    };
    // The cases depend on their order, as each success removes an array. From 4, 2 and 1 times
    // kLarge, the first takes 2 and the second takes 1. The third finds only 4, more than twice
    // its request, and the fifth takes it, since 4 is exactly twice 2.
    const Case cases[] = {
        {kLarge + 1, true, 2 * kLarge},  // the smallest with room enough
        {kLarge, true, kLarge},
        {kLarge, false, 0},              // only one of more than twice the room is left
        {8 * kLarge, false, 0},          // none large enough
        {2 * kLarge, true, 4 * kLarge},  // twice the request at most
        {kLarge / 2, false, 0},          // a request below the size kept
    };
    for (const Case& c : cases) {
        Doubles into;
        EXPECT_EQ(Spare::take(c.asked, into), c.taken) << c.asked;
        if (c.taken) {
            EXPECT_EQ(into.capacity(), c.room) << c.asked;
            EXPECT_TRUE(into.empty()) << "the values given are dropped";
        }
    }
    EXPECT_EQ(Spare::count(), 0u);

    Doubles kept = withRoom(kLarge);
    Spare::give(kept);
    Doubles holding = withRoom(kLarge / 4);
    EXPECT_FALSE(Spare::take(kLarge, holding)) << "an array that holds values takes none";
    EXPECT_EQ(holding.size(), 1u);
}

TEST_F(SpareArraysTest, WhatIsKeptStaysWithinItsBoundTheOldestDroppedFirst) {
    // Five arrays of this size just fit. Each one given is i doubles larger, so the first five
    // need 10 doubles more than five equal ones, and the fifth pushes out the first. The sixth
    // pushes out the second in the same way, which leaves those with i from 2 to 5.
    const std::size_t each = dc::kSpareBytes / 5 / sizeof(double);
    for (std::size_t i = 0; i < 6; ++i) {
        Doubles values = withRoom(each + i);
        Spare::give(values);
    }
    EXPECT_EQ(Spare::count(), 4u);
    Doubles smallest;
    ASSERT_TRUE(Spare::take(each, smallest));
    EXPECT_EQ(smallest.capacity(), each + 2) << "the two given first were dropped";

    Doubles tooLarge = withRoom(dc::kSpareBytes / sizeof(double) + 1);
    // Refused at once: the three arrays still kept are not dropped for one that could never fit.
    Spare::give(tooLarge);
    EXPECT_EQ(Spare::count(), 3u) << "an array past the whole bound is not kept";
}

TEST_F(SpareArraysTest, ATypeLeftNoRoomByAnotherKeepsWhatItHas) {
    Narrow narrow;
    // Leaves room for two arrays of the smallest size within the bound shared by all types. One is
    // used by the small array below. The large one needs four, so even dropping the small one
    // would not make room for it.
    narrow.reserve((dc::kSpareBytes - 2 * dc::kSpareArrayBytes) / sizeof(int32_t));
    dc::SpareArrays<Narrow>::give(narrow);
    ASSERT_EQ(dc::SpareArrays<Narrow>::count(), 1u);
    Doubles small = withRoom(kLarge);
    Spare::give(small);
    ASSERT_EQ(Spare::count(), 1u);

    Doubles large = withRoom(4 * kLarge);
    Spare::give(large);
    EXPECT_EQ(Spare::count(), 1u) << "its own array is not dropped when that leaves no room";
    EXPECT_EQ(large.capacity(), 4 * kLarge) << "the buffer keeps an array not kept, to free it";
    Doubles taken;
    EXPECT_TRUE(Spare::take(kLarge, taken));
    EXPECT_EQ(dc::SpareArrays<Narrow>::count(), 1u);
}

TEST_F(SpareArraysTest, AReleasedBufferLendsItsRoomToTheNextAndNoneOfItsValues) {
    const std::size_t count = 2 * kLarge;
    {
        // Both buffers end with this block, and their destructors hand the arrays over.
        dc::PlainValues<double> released;
        released.reserve(count);
        std::vector<double> values(count, 7.0);
        released.append(values.data(), values.size(), [](double v) { return v; });
        dc::TimeValues times;
        // Twice the count at 4 bytes each is as many bytes as the doubles take, so this array is
        // large enough to be kept too.
        times.reserve(2 * count);
        times.push_back(3);
    }
    EXPECT_EQ(Spare::count(), 1u);
    EXPECT_EQ(dc::SpareArrays<Narrow>::count(), 1u) << "the times' 32-bit array";

    dc::PlainValues<double> next;
    // Reserving is the step that looks for a kept array; the size is the same as before, so the
    // released one fits.
    next.reserve(count);
    EXPECT_EQ(Spare::count(), 0u) << "taken by the next buffer";
    EXPECT_EQ(next.size(), 0u);
    const double fresh[] = {1, 2, 3};
    next.append(fresh, 3, [](double v) { return v; });
    // The size is 3 and not the earlier count, so none of the 7.0 values can be reached through
    // the new buffer.
    ASSERT_EQ(next.size(), 3u);
    EXPECT_EQ(next[0], 1);
    EXPECT_EQ(next[2], 3);
    EXPECT_EQ(next.back(), 3);
}

}  // namespace
