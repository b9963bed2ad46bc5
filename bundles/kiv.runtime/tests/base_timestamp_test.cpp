/*
 * Checks the conversion between calendar fields and a 64-bit count of milliseconds that is 0 at
 * the start of year 1. Dates travel as one struct of seven numbers, which two wrappers spread over
 * the arguments of the conversion calls. Fixed stamps tie both directions to known values, and a
 * random sweep then shows that they undo each other.
 */
#include <gtest/gtest.h>

#include <random>

#include "kiv/base/timestamp.h"

namespace {

// Has to stay an aggregate with this member order, as the tests fill it by position from year down
// to millisecond.
struct Fields {
    unsigned year, month, day, hour, minute, second, millisecond;
    bool operator==(const Fields& o) const {
        return year == o.year && month == o.month && day == o.day && hour == o.hour &&
               minute == o.minute && second == o.second && millisecond == o.millisecond;
    }
};

// Lets googletest print a date when a comparison fails, where it would otherwise show raw bytes.
std::ostream& operator<<(std::ostream& os, const Fields& f) {
    return os << f.year << "-" << f.month << "-" << f.day << " " << f.hour << ":" << f.minute << ":"
              << f.second << "." << f.millisecond;
}

uint64_t toStamp(const Fields& f) {
    return kiv::convertTimeToUInt64(f.year, f.month, f.day, f.hour, f.minute, f.second,
                                    f.millisecond);
}

Fields fromStamp(uint64_t stamp) {
    Fields f{};
    kiv::convertTimeFromUInt64(stamp, f.year, f.month, f.day, f.hour, f.minute, f.second,
                               f.millisecond);
    return f;
}

TEST(BaseTimeStamp, KnownStamps) {
    // The 1970 stamp is 719162 days of 86400000 ms, counted from the first row.
    const std::pair<Fields, uint64_t> cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, 62135596800000ULL},
        {{9999, 12, 31, 23, 59, 59, 999}, 315537897599999ULL},
        {{2000, 3, 1, 0, 0, 0, 0}, 63087465600000ULL},
        {{1900, 3, 1, 0, 0, 0, 0}, 59931705600000ULL},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toStamp(c.first), c.second) << c.first;
        EXPECT_EQ(fromStamp(c.second), c.first) << c.second;
    }
    // 2000 has a 29 February, 1900 has none.
    EXPECT_EQ(toStamp({2000, 3, 1, 0, 0, 0, 0}) - toStamp({2000, 2, 28, 0, 0, 0, 0}),
              2 * 86400000ULL);
    EXPECT_EQ(toStamp({1900, 3, 1, 0, 0, 0, 0}) - toStamp({1900, 2, 28, 0, 0, 0, 0}), 86400000ULL);
    // The largest 64-bit value is held at the last millisecond of 9999 and does not run on into
    // year 10000.
    EXPECT_EQ(fromStamp(~0ULL), (Fields{9999, 12, 31, 23, 59, 59, 999}));
}

TEST(BaseTimeStamp, FieldsAreAddedUnchecked) {
    // Day 0 is the day before the first: one day back from 1 March, which is 28 February in 2023.
    EXPECT_EQ(toStamp({2023, 3, 0, 0, 0, 0, 0}), toStamp({2023, 2, 28, 0, 0, 0, 0}));
    EXPECT_EQ(toStamp({2023, 12, 31, 24, 0, 0, 0}), toStamp({2024, 1, 1, 0, 0, 0, 0}));
    // Months beyond the table carry into the year instead of reading past it.
    EXPECT_EQ(toStamp({2023, 13, 1, 0, 0, 0, 0}), toStamp({2024, 1, 1, 0, 0, 0, 0}));
    // Month 25 lies 24 months after January, which makes two whole years.
    EXPECT_EQ(toStamp({2023, 25, 1, 0, 0, 0, 0}), toStamp({2025, 1, 1, 0, 0, 0, 0}));
    // Month 0 lies one before January and has to borrow from the year; the fields are unsigned, so
    // a plain subtraction of 1 would wrap.
    EXPECT_EQ(toStamp({2023, 0, 1, 0, 0, 0, 0}), toStamp({2022, 12, 1, 0, 0, 0, 0}));
}

TEST(BaseTimeStamp, EveryStampRoundTrips) {
    // The fixed seed gives the same stamps again with the same library, so a failure can be
    // repeated.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<uint64_t> stamp(0, 315537897599999ULL);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t s = stamp(random);
        const Fields f = fromStamp(s);
        ASSERT_EQ(toStamp(f), s) << f;
        // The round trip alone would not notice bad fields: month 13 or day 0 still adds up to a
        // correct stamp.
        ASSERT_GE(f.month, 1u);
        ASSERT_LE(f.month, 12u);
        ASSERT_GE(f.day, 1u);
    }
    // Day boundaries around leap days.
    for (const Fields& f : {Fields{2024, 2, 29, 23, 59, 59, 999}, Fields{2023, 12, 31, 0, 0, 0, 0},
                            Fields{2100, 3, 1, 0, 0, 0, 0}, Fields{2400, 2, 29, 12, 0, 0, 0}}) {
        // Here the way goes from fields to stamp and back. 2100 is no leap year and 2400 is one,
        // so both century rules are met.
        EXPECT_EQ(fromStamp(toStamp(f)), f);
    }
}

TEST(BaseTimeStamp, CurrentTimeIsPlausible) {
    const Fields now = fromStamp(kiv::currentTime());
    // A count from 1970 instead of year 1 would come out before year 100 and fail here.
    EXPECT_GE(now.year, 2020u);
    EXPECT_LE(now.year, 9999u);
}

}  // namespace
