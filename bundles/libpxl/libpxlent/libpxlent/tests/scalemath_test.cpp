// The arithmetic shared by the dial and the scales.

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "libpxlent/entities/scalemath.h"

namespace {

namespace scale = kx::scale;

TEST(ScaleMath, TickCountsAreSixtyFourBitProductsLimitedInBothDirections) {
    struct Case {
        int64_t major;
        int64_t minor;
        int64_t ticks;
    };
    const Case cases[] = {
        {10, 10, 100},
        {0, 10, 0},
        {-1, 10, -10},
        {-2, -5, 10},
        {1LL << 31, 2, scale::kMaxDivisions},  // past the 32-bit range
        {INT64_MAX, 2, scale::kMaxDivisions},  // past the 64-bit range
        {INT64_MIN, 3, -scale::kMaxDivisions},
        {INT64_MIN, -1, scale::kMaxDivisions},
        {-20000, 1, -scale::kMaxDivisions},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.major << " x " << c.minor);
        EXPECT_EQ(scale::tickCount(c.major, c.minor), c.ticks);
    }
}

TEST(ScaleMath, EveryTickIsMajorWithoutMinorDivisions) {
    EXPECT_TRUE(scale::isMajorTick(7, 0));
    EXPECT_TRUE(scale::isMajorTick(20, 10));
    EXPECT_FALSE(scale::isMajorTick(21, 10));
    EXPECT_TRUE(scale::isMajorTick(6, -3));
}

TEST(ScaleMath, EmptyDivisionsAndRangesGiveTheStartInsteadOfNaN) {
    EXPECT_EQ(scale::stepOf(240, 0), 0);
    EXPECT_EQ(scale::stepOf(240, 100), 2.4);
    EXPECT_EQ(scale::divisionValue(5, 100, 0, 0), 5);
    EXPECT_EQ(scale::divisionValue(0, 100, 10, 3), 30);
    EXPECT_EQ(scale::rangeFraction(40, 50, 50), 0);
    EXPECT_EQ(scale::rangeFraction(75, 50, 100), 0.5);
    EXPECT_EQ(scale::rangeFraction(std::numeric_limits<double>::infinity(), 0, 1), 0);
    EXPECT_EQ(scale::rangeFraction(1e308, 0, 1e-300), 0);
}

TEST(ScaleMath, NumbersUseTheLowWordOfThePrecisionUpToALimit) {
    struct Case {
        double value;
        int64_t precision;
        const char* text;
    };
    const Case cases[] = {
        {50, 0, "50"},         {0.5, 2, "0.50"}, {-12.26, 1, "-12.3"}, {3, (1LL << 32) + 2, "3.00"},
        {1.5, -1, "1.500000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(scale::numberText(c.value, c.precision), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(scale::decimals(INT32_MAX), scale::kMaxDecimals);
    EXPECT_EQ(scale::numberText(1, INT64_MAX), QStringLiteral("1.000000")) << "a low word of -1";
    EXPECT_EQ(scale::numberText(1, INT32_MAX).size(), 2 + scale::kMaxDecimals);
}

TEST(ScaleMath, TruncationStaysInsideTheIntRange) {
    EXPECT_EQ(scale::truncated(-2.7), -2);
    EXPECT_EQ(scale::truncated(160.8), 160);
    EXPECT_EQ(scale::truncated(1e300), INT_MAX);
    EXPECT_EQ(scale::truncated(-1e300), INT_MIN);
    EXPECT_EQ(scale::truncated(std::nan("")), 0);
}

}  // namespace
