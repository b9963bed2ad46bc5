/*
 * Checks the date, time and date-time values, each kept as one integer whose decimal digit groups
 * are the fields. The early tests compare that integer directly through value(), including
 * negative years and refused fields. The later ones check add and sub against known calendar dates
 * and then against each other, since to.sub(from) must give back the amount that was added.
 */
#include <gtest/gtest.h>

#include <random>

#include "kiv/base/datetime.h"
#include "packeddatetimecases.h"

namespace {

using kiv::Date;
using kiv::DateTime;
using kiv::Time;

// Goes through set because it reports a refusal, where the constructor silently falls back to the
// default. A mistyped date in a test then fails by itself.
DateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    DateTime v;
    EXPECT_TRUE(v.set(y, mo, d, h, mi, s, ms)) << y << "-" << mo << "-" << d;
    return v;
}

TEST(BaseDateTime, DatePackingAndYearZero) {
    // Year 0 has two packings. The default is 0 * 10000 + 1 * 100 + 1 = 101, an explicit year 0 is
    // stored as -101, and both read back as the same fields yet compare unequal.
    const Date byDefault;
    const Date zero(0, 1, 1);
    EXPECT_EQ(byDefault.value(), 101);
    EXPECT_EQ(zero.value(), -101);
    for (const Date& d : {byDefault, zero}) {
        EXPECT_EQ(d.year(), 0);
        EXPECT_EQ(d.month(), 1);
        EXPECT_EQ(d.day(), 1);
    }
    EXPECT_NE(byDefault, zero);

    EXPECT_EQ(Date(2023, 2, 31).value(), 20230231);  // the day is not checked against the month
    // A negative year negates the whole number, -(10000 + 302), so the fields have to be read from
    // its magnitude.
    EXPECT_EQ(Date(-1, 3, 2).value(), -10302);
    EXPECT_EQ(Date(-1, 3, 2).year(), -1);
    EXPECT_EQ(Date(-1, 3, 2).month(), 3);
    EXPECT_EQ(Date(-1, 3, 2).day(), 2);
    EXPECT_LT(Date(-1, 12, 31), Date(-1, 1, 1));  // negative years run backwards
}

TEST(BaseDateTime, OutOfRangeFieldsAreRefused) {
    // A refused constructor leaves the default value, 101, rather than a partly filled date.
    EXPECT_EQ(Date(2023, 13, 1).value(), 101);
    EXPECT_EQ(Date(2023, 0, 1).value(), 101);
    EXPECT_EQ(Date(2023, 1, 32).value(), 101);
    EXPECT_EQ(Date(1000000, 1, 1).value(), 101);
    // The largest year whose packing still fits the 32-bit value.
    EXPECT_EQ(Date(214748, 12, 31).value(), 2147481231);
    // 214749 * 10000 + 101 = 2147490101 would exceed the 32-bit maximum of 2147483647.
    EXPECT_EQ(Date(214749, 1, 1).value(), 101);
    EXPECT_EQ(Date(-214748, 12, 31).value(), -2147481231);

    Date d(2024, 5, 6);
    EXPECT_FALSE(d.setMonth(13));
    EXPECT_FALSE(d.setDay(0));
    EXPECT_EQ(d.value(), 20240506);
    // The result is -(30000 + 506). Swapping only the year group would give -30000 + 506 = -29494,
    // which reads as other fields.
    EXPECT_TRUE(d.setYear(-3));  // a change of sign re-packs every group
    EXPECT_EQ(d.value(), -30506);
    EXPECT_TRUE(d.setYear(7));
    EXPECT_EQ(d.value(), 70506);

    DateTime t = at(2024, 5, 6, 7, 8, 9, 10);
    EXPECT_FALSE(t.setHour(24));
    EXPECT_FALSE(t.setSecond(60));
    EXPECT_FALSE(t.setMilliSecond(1000));
    // The 64-bit value would have room for this year, but DateTime keeps to the same limit as
    // Date.
    EXPECT_FALSE(t.setYear(214749));
    EXPECT_EQ(t.value(), 20240506070809010LL);
    EXPECT_EQ(DateTime(2024, 13, 1, 0, 0, 0, 0).value(), 101000000000LL);
}

TEST(BaseDateTime, MillisecondNineHundredNinetyNineIsValid) {
    const Time t(23, 59, 59, 999);
    EXPECT_EQ(t.value(), 235959999);
    Time u;
    EXPECT_TRUE(u.setMilliSecond(999));
    EXPECT_EQ(u.millisecond(), 999);
    DateTime v = at(2024, 1, 1, 0, 0, 0, 999);
    EXPECT_EQ(v.millisecond(), 999);
    // 998 + 1 stays within the second; the next millisecond carries into it.
    EXPECT_EQ(at(2024, 1, 1, 0, 0, 0, 998).add(1).millisecond(), 999);
    EXPECT_EQ(v.add(1), at(2024, 1, 1, 0, 0, 1, 0));
}

TEST(BaseDateTime, TimeFieldsAndRawValues) {
    const Time t(23, 59, 59, 998);
    EXPECT_EQ(t.value(), 235959998);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 59);
    EXPECT_EQ(t.millisecond(), 998);
    // A negative raw time is taken by its magnitude.
    EXPECT_EQ(Time(-120000000).value(), 120000000);
    EXPECT_EQ(Time(24, 0, 0, 0).value(), 0);
    Time s;
    EXPECT_TRUE(s.set(1, 2, 3, 4));
    EXPECT_EQ(s.value(), 10203004);
    EXPECT_TRUE(s.setMinute(30));
    EXPECT_EQ(s.value(), 13003004);
}

TEST(BaseDateTime, DateTimeConstructionAndParts) {
    EXPECT_EQ(DateTime().value(), 101000000000LL);
    // A raw number below 101000000000, the default value, is taken to lack the millisecond group
    // and is multiplied by 1000. From that number on it is kept as it is, which is why the two
    // rows around the limit differ so much.
    EXPECT_EQ(DateTime(int64_t(5)).value(), 5000);
    EXPECT_EQ(DateTime(int64_t(0)).value(), 0);
    EXPECT_EQ(DateTime(int64_t(100999999999LL)).value(), 100999999999000LL);
    EXPECT_EQ(DateTime(int64_t(101000000000LL)).value(), 101000000000LL);
    EXPECT_EQ(DateTime(int64_t(20231216120000000LL)).value(), 20231216120000000LL);

    const DateTime v = at(2023, 12, 16, 12, 34, 56, 789);
    EXPECT_EQ(v.value(), 20231216123456789LL);
    EXPECT_EQ(v.date(), Date(2023, 12, 16));
    EXPECT_EQ(v.time(), Time(12, 34, 56, 789));
    EXPECT_EQ(DateTime(v.date(), v.time()), v);

    const DateTime negative = at(-1, 3, 2, 4, 5, 6, 7);
    // The sign covers date and time together, so the time digits also grow downwards from zero.
    EXPECT_EQ(negative.value(), -(10302LL * 1000000000LL + 40506007LL));
    EXPECT_EQ(negative.year(), -1);
    EXPECT_EQ(negative.month(), 3);
    EXPECT_EQ(negative.hour(), 4);
    EXPECT_EQ(negative.millisecond(), 7);
    EXPECT_EQ(DateTime(negative.date(), negative.time()), negative);
    EXPECT_EQ(at(0, 1, 1).value(), 101000000000LL);  // year 0 stays positive here
}

struct AddCase {
    DateTime from;
    int64_t milliseconds;
    DateTime to;
};

TEST(BaseDateTime, AddMovesThroughTheCalendar) {
    // Must be 64-bit: 146097 * day is far beyond an int.
    const int64_t day = 86400000;
    // 146097 days are exactly 400 Gregorian years. An impossible date counts on past the end of
    // its month: 31 February 2023 is taken as 3 March, so one day later is 4 March.
    const AddCase cases[] = {
        {at(2024, 2, 28), day, at(2024, 2, 29)},
        {at(2023, 2, 28), day, at(2023, 3, 1)},
        {at(1900, 2, 28), day, at(1900, 3, 1)},
        {at(2000, 2, 28), day, at(2000, 2, 29)},
        {at(2023, 12, 31, 23, 59, 59), 1000, at(2024, 1, 1)},
        {at(2023, 3, 5), -33 * day, at(2023, 1, 31)},
        {at(2023, 3, 5), -1000, at(2023, 3, 4, 23, 59, 59)},
        {at(2023, 2, 31), day, at(2023, 3, 4)},
        {at(2024, 1, 1), -day, at(2023, 12, 31)},
        {at(2024, 3, 1), -day, at(2024, 2, 29)},
        {at(2000, 1, 1), 146097 * day, at(2400, 1, 1)},
        {at(2000, 1, 1), -146097 * day * 3, at(800, 1, 1)},
        {at(1, 1, 1), -day, at(0, 12, 31)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.from.add(c.milliseconds), c.to)
            << c.from.value() << " + " << c.milliseconds << " gave "
            << c.from.add(c.milliseconds).value();
    }
    EXPECT_EQ(at(2024, 2, 28).add(0), at(2024, 2, 28));
}

TEST(BaseDateTime, SubMeasuresTheCalendarDistance) {
    // Two days, because 29 February 2024 lies between.
    EXPECT_EQ(at(2024, 3, 1).sub(at(2024, 2, 28)), 172800000);
    EXPECT_EQ(at(2024, 2, 28).sub(at(2024, 3, 1)), -172800000);
    EXPECT_EQ(at(2023, 3, 1).sub(at(2023, 2, 28)), 86400000);
    // Across year 0 and into negative years, consecutive days stay one day apart.
    EXPECT_EQ(at(1, 1, 1).sub(at(0, 12, 31)), 86400000);
    EXPECT_EQ(at(0, 3, 1).sub(at(0, 2, 29)), 86400000);
    EXPECT_EQ(at(0, 1, 1).sub(at(-1, 12, 31)), 86400000);
    EXPECT_EQ(at(-399, 1, 1).sub(at(-400, 1, 1)), 366LL * 86400000);  // -400 is a leap year
}

TEST(BaseDateTime, AddAndSubAgreeOnRandomValues) {
    std::mt19937_64 random(42);
    // Days stop at 28 so that each date exists in every month. A 31 February would come back from
    // add as a March date and fail the second assertion. The offsets reach about 1369 years either
    // way, well inside the year limit.
    std::uniform_int_distribution<int> year(-3000, 9999), month(1, 12), day(1, 28), hour(0, 23),
        minute(0, 59), ms(0, 999);
    std::uniform_int_distribution<int64_t> offset(-500000LL * 86400000, 500000LL * 86400000);
    for (int i = 0; i < 2000; ++i) {
        const DateTime from = at(year(random), month(random), day(random), hour(random),
                                 minute(random), minute(random), ms(random));
        // Odd rounds use the full range, even rounds at most five days, where the carries between
        // time and day matter more.
        const int64_t n = i % 2 ? offset(random) : offset(random) / 100000;
        const DateTime to = from.add(n);
        ASSERT_EQ(to.sub(from), n) << from.value() << " + " << n << " -> " << to.value();
        ASSERT_EQ(to.add(-n), from);
    }
}

TEST(BaseDateTime, RawValuesWithBadMonthsNeverBreakAdd) {
    // The raw constructor does not check its fields, so months 13 and 0 can get in this way
    // although set refuses them.
    const DateTime badMonth(int64_t(20231331000000000LL));  // month 13, day 31
    const DateTime zeroMonth(int64_t(20230031000000000LL));
    for (const DateTime& raw : {badMonth, zeroMonth}) {
        const DateTime moved = raw.add(86400000LL * 40);
        EXPECT_GE(moved.month(), 1);
        EXPECT_LE(moved.month(), 12);
        // The results are dropped: these calls only have to return.
        raw.sub(DateTime());
        raw.add(-86400000LL * 400);
    }
}

TEST(BaseDateTime, CountOfDayIsConsecutive) {
    const DateTime start = at(-5, 1, 1);
    DateTime d = start;
    // 1098 steps from year -5 run into year -2 and cross the leap day of year -4.
    for (int i = 0; i < 3 * 366; ++i) {
        const DateTime next = d.add(86400000);
        ASSERT_EQ(next.countOfDay(), d.countOfDay() + 1) << d.value();
        d = next;
    }
    // Day 0 is 1 March of year 0, so earlier dates count negative.
    EXPECT_EQ(at(0, 3, 1).countOfDay(), 0);
    EXPECT_EQ(at(2024, 1, 1, 0, 0, 1).tickCount() - at(2024, 1, 1).tickCount(), 1000);
}

TEST(BaseDateTime, CurrentValuesAreConsistent) {
    const DateTime now = DateTime::current();
    // Needs a system clock set to 2020 or later.
    EXPECT_GE(now.year(), 2020);
    EXPECT_GE(now.month(), 1);
    EXPECT_LE(now.month(), 12);
    EXPECT_GE(Date::current().value(), 20200101);
    EXPECT_LT(Time::current().value(), 240000000);
}

TEST(BaseDateTime, AgreesWithTheGraphicsLibraryOnEdgeCases) {
    // The expected values live in packeddatetimecases.h, so a change to the packing has to satisfy
    // those cases as well.
    packedcases::expectEdgeCases<Date, Time, DateTime>();
}

}  // namespace
