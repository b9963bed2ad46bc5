#pragma once
// Cases the runtime's and the graphics library's date classes must agree on: raw stored
// date-times and edge integers, where the two once gave different results.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace packedcases {

struct AddCase {
    int64_t from;
    int64_t milliseconds;
    int64_t to;
};

constexpr int64_t kDayMs = 86400000;

// Raw date-times whose month or day lies outside the calendar move as sub() measures them.
inline const AddCase kRawAdds[] = {
    {20230231000000000LL, 0, 20230303000000000LL},        // February 31st is March 3rd
    {20230231000000000LL, -kDayMs, 20230302000000000LL},  // also when moving back
    {20230231000000000LL, kDayMs, 20230304000000000LL},
    {20231305120000000LL, 0, 20230105120000000LL},       // month 13 is January
    {20230005000000000LL, 0, 20231205000000000LL},       // month 0 is December
    {20239901000000000LL, kDayMs, 20230302000000000LL},  // month 99 is March
};

struct IntCase {
    int64_t in;
    int64_t value;
};

// Time(int): the magnitude, and midnight for INT_MIN, whose magnitude has no 32-bit int.
inline const IntCase kTimesFromInt[] = {
    {INT_MIN, 0},
    {-235959999, 235959999},
    {INT_MAX, INT_MAX},
};

// DateTime(int64): seconds-precision packings up to ±100999999999 gain milliseconds.
inline const IntCase kDateTimesFromInt[] = {
    {LLONG_MIN, LLONG_MIN},
    {-100999999999LL, -100999999999000LL},
    {100999999999LL, 100999999999000LL},
    {101000000000LL, 101000000000LL},
};

struct YearCase {
    int year;
    int value;
};

// Date(2024, 5, 6).setYear(year): year 0 negates the date as Date(0, 5, 6) does.
inline const YearCase kDateYears[] = {
    {0, -506}, {-3, -30506}, {7, 70506}, {214749, 20240506},  // refused
};

// Runs every table against one library's Date, Time and DateTime.
template <typename Date, typename Time, typename DateTime>
void expectEdgeCases() {
    for (const AddCase& c : kRawAdds) {
        const DateTime from(c.from);
        EXPECT_EQ(from.add(c.milliseconds).value(), c.to) << c.from << " + " << c.milliseconds;
        EXPECT_EQ(DateTime(c.to).sub(from), c.milliseconds) << c.to << " - " << c.from;
    }
    for (const IntCase& c : kTimesFromInt) {
        EXPECT_EQ(Time(static_cast<int>(c.in)).value(), c.value) << c.in;
    }
    for (const IntCase& c : kDateTimesFromInt) {
        EXPECT_EQ(DateTime(c.in).value(), c.value) << c.in;
    }
    for (const YearCase& c : kDateYears) {
        Date date(2024, 5, 6);
        EXPECT_EQ(date.setYear(c.year), c.value != 20240506) << c.year;
        EXPECT_EQ(date.value(), c.value) << c.year;
    }
}

}  // namespace packedcases
