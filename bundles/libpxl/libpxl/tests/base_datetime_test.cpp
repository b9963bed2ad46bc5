/*
 * Checks the packed decimal form of dates and times: a date is year, month and day digits in one
 * integer, a time is hour to millisecond digits, and a date-time joins both. The first tests cover
 * packing, ranges and reading fields back. The later ones cover arithmetic, which must follow the
 * real calendar although packing accepts days such as February 31. Refused constructor arguments
 * give a fixed fallback value, while a refused setter keeps the old one.
 */
#include <gtest/gtest.h>

#include "kx/base/datetime.h"
#include "packeddatetimecases.h"

namespace {

using kx::Date;
using kx::DateTime;
using kx::Time;

TEST(BaseDate, PartsAreCheckedOnlyAgainstTheirRanges) {
    struct Case {
        int year, month, day;
        int value;
    };
    // The year's magnitude * 10000 + month * 100 + day is the packed value, negated for years
    // below 1: -5-03-01 becomes -(50000 + 301) = -50301. Refused parts give 101. Year 214748 is
    // the last that fits in 32 bits, since 214749-01-01 would need 2147490101, above 2147483647.
    const Case cases[] = {
        {2024, 2, 29, 20240229}, {2023, 2, 31, 20230231},  {2024, 13, 1, 101},
        {2024, 1, 0, 101},       {0, 1, 1, -101},          {-5, 3, 1, -50301},
        {1000000, 1, 1, 101},    {-999, 12, 31, -9991231}, {214748, 12, 31, 2147481231},
        {214749, 1, 1, 101},
    };
    for (const Case& c : cases) {
        const Date date(c.year, c.month, c.day);
        EXPECT_EQ(date.value(), c.value) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(BaseDate, NegativeYearsReadBackTheirFields) {
    const Date date(-5, 3, 1);
    EXPECT_EQ(date.year(), -5);
    EXPECT_EQ(date.month(), 3);
    EXPECT_EQ(date.day(), 1);
    const Date yearZero(0, 1, 1);
    EXPECT_EQ(yearZero.year(), 0);
    EXPECT_EQ(yearZero.month(), 1);
    EXPECT_LT(yearZero, Date());
}

TEST(BaseDate, RejectedSettersLeaveTheValue) {
    Date date(2024, 1, 31);
    EXPECT_FALSE(date.set(2024, 13, 1));
    EXPECT_FALSE(date.setDay(0));
    EXPECT_FALSE(date.setYear(1000000));
    EXPECT_EQ(date.value(), 20240131);
    // The day stays 31 when the month changes; it is not clamped to the month's length.
    EXPECT_TRUE(date.setMonth(2));
    EXPECT_EQ(date.value(), 20240231);
    EXPECT_TRUE(date.setYear(1999));
    EXPECT_EQ(date.value(), 19990231);
}

TEST(BaseTime, ValuesAndRanges) {
    EXPECT_EQ(Time(23, 59, 59, 999).value(), 235959999);
    EXPECT_EQ(Time(24, 0, 0, 0).value(), 0);
    EXPECT_EQ(Time(-235959999).value(), 235959999);
    Time time(12, 30, 15, 250);
    EXPECT_TRUE(time.setMinute(5));
    EXPECT_FALSE(time.setSecond(60));
    EXPECT_EQ(time.value(), 120515250);
    EXPECT_EQ(time.millisecond(), 250);
}

TEST(BaseDateTime, SingleIntegerIsTakenAsSecondsOnlyWhenSmall) {
    // 20240229 and -100999999999 are multiplied by 1000, which adds zero milliseconds, while
    // 101000000000 is already taken as a full value.
    EXPECT_EQ(DateTime(20240229LL).value(), 20240229000LL);
    EXPECT_EQ(DateTime(-100999999999LL).value(), -100999999999000LL);
    EXPECT_EQ(DateTime(101000000000LL).value(), 101000000000LL);
    EXPECT_EQ(DateTime(20240229123015250LL).value(), 20240229123015250LL);
}

TEST(BaseDateTime, HalvesAndRoundTripThroughParts) {
    const DateTime dt(2024, 2, 29, 12, 30, 15, 250);
    EXPECT_EQ(dt.value(), 20240229123015250LL);
    EXPECT_EQ(dt.date().value(), 20240229);
    EXPECT_EQ(dt.time().value(), 123015250);
    EXPECT_EQ(DateTime(dt.date(), dt.time()), dt);
    const DateTime copy(dt.year(), dt.month(), dt.day(), dt.hour(), dt.minute(), dt.second(),
                        dt.millisecond());
    EXPECT_EQ(copy, dt);

    EXPECT_LT(DateTime(-5, 3, 1, 0, 0, 0, 0).value(), 0);
    // Year 0 packs to a positive date-time, unlike in Date, where it is negative.
    EXPECT_GT(DateTime(0, 3, 1, 0, 0, 0, 0).value(), 0);
    const DateTime negative(-5, 3, 1, 23, 59, 58, 7);
    EXPECT_EQ(negative.year(), -5);
    EXPECT_EQ(negative.hour(), 23);
    EXPECT_EQ(negative.millisecond(), 7);
    EXPECT_EQ(DateTime(2024, 2, 29, 24, 0, 0, 0), DateTime());
}

TEST(BaseDateTime, AddWalksTheCalendar) {
    constexpr long long kDay = 86400000;
    struct Case {
        DateTime from;
        long long ms;
        DateTime to;
    };
    // 1900 has no February 29 but 2000 has one. 146097 days are 400 Gregorian years, so three
    // times that moves 2024 to 3224.
    const Case cases[] = {
        {DateTime(2024, 2, 28, 0, 0, 0, 0), kDay, DateTime(2024, 2, 29, 0, 0, 0, 0)},
        {DateTime(2023, 2, 28, 0, 0, 0, 0), kDay, DateTime(2023, 3, 1, 0, 0, 0, 0)},
        {DateTime(1900, 2, 28, 0, 0, 0, 0), kDay, DateTime(1900, 3, 1, 0, 0, 0, 0)},
        {DateTime(2000, 2, 28, 0, 0, 0, 0), kDay, DateTime(2000, 2, 29, 0, 0, 0, 0)},
        {DateTime(2023, 12, 31, 23, 59, 59, 999), 1, DateTime(2024, 1, 1, 0, 0, 0, 0)},
        {DateTime(2023, 3, 1, 0, 0, 0, 0), -kDay, DateTime(2023, 2, 28, 0, 0, 0, 0)},
        {DateTime(2023, 3, 1, 0, 0, 0, 0), -29 * kDay, DateTime(2023, 1, 31, 0, 0, 0, 0)},
        {DateTime(2024, 1, 1, 0, 0, 0, 0), -1, DateTime(2023, 12, 31, 23, 59, 59, 999)},
        {DateTime(2024, 3, 10, 6, 0, 0, 0), 146097 * kDay * 3, DateTime(3224, 3, 10, 6, 0, 0, 0)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.add(c.ms).value(), c.to.value()) << c.from.value() << " + " << c.ms;
        EXPECT_EQ(c.to.sub(c.from), c.ms) << c.to.value() << " - " << c.from.value();
    }
}

TEST(BaseDateTime, AddLeavesYearZeroWhenTheYearRunsOutOfRange) {
    // The year sits above 13 lower digits, so 922337 is the last one a signed 64-bit value holds:
    // 922338 * 10^13 exceeds 9223372036854775807.
    const DateTime late(922337, 12, 31, 0, 0, 0, 0);
    EXPECT_EQ(late.year(), 922337);
    EXPECT_EQ(DateTime(922338, 1, 1, 0, 0, 0, 0), DateTime());
    const DateTime next = late.add(86400000);
    EXPECT_EQ(next.year(), 0);
    EXPECT_EQ(next.month(), 1);
    EXPECT_EQ(next.day(), 1);
}

TEST(BaseDateTime, SubAndDayCounts) {
    const DateTime march(2024, 3, 1, 0, 0, 0, 0);
    const DateTime february(2024, 2, 28, 12, 0, 0, 0);
    // From noon on February 28 to midnight on March 1 is 12 + 24 hours, because 2024 has a
    // February 29.
    EXPECT_EQ(march.sub(february), 129600000);
    EXPECT_EQ(february.sub(march), -129600000);
    // Year 0 counts as a leap year and its January 1 is day 0, so March 1 is 31 + 29 = 60.
    EXPECT_EQ(DateTime(0, 3, 1, 0, 0, 0, 0).countOfDay(), 60);
    EXPECT_EQ(DateTime(2024, 1, 2, 0, 0, 0, 0).countOfDay() -
                  DateTime(2023, 1, 2, 0, 0, 0, 0).countOfDay(),
              365);
    EXPECT_EQ(march.tickCount() - february.tickCount(), march.sub(february));
}

TEST(BaseDateTime, DayCountsAdvanceByOneAcrossYearsBeforeOne) {
    // Day counts of years before 1 once jumped by 0 or 2 days at some year ends.
    const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Starting one below the first count makes the loop check the step from day to day, not the
    // absolute number.
    long long previous = kx::DateTime(-9, 1, 1, 0, 0, 0, 0).countOfDay() - 1;
    for (int year = -9; year <= 4; ++year) {
        // The remainder of a negative year is zero or negative in C++, so comparing with zero also
        // works here: -8, -4, 0 and 4 are leap years.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        for (int month = 1; month <= 12; ++month) {
            const int days = month == 2 && leap ? 29 : lengths[month - 1];
            for (int day = 1; day <= days; ++day) {
                const long long count = kx::DateTime(year, month, day, 0, 0, 0, 0).countOfDay();
                ASSERT_EQ(count, previous + 1) << year << "-" << month << "-" << day;
                previous = count;
            }
        }
    }
}

TEST(BaseDateTime, CurrentIsAPlausibleLocalTime) {
    const DateTime now = DateTime::current();
    EXPECT_GE(now.year(), 2020);
    EXPECT_TRUE(now.month() >= 1 && now.month() <= 12);
    EXPECT_LT(now.hour(), 24);
}

TEST(BaseDateTime, AgreesWithTheRuntimeOnEdgeCases) {
    packedcases::expectEdgeCases<Date, Time, DateTime>();
}

}  // namespace
