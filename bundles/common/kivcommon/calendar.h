#pragma once
// The proleptic Gregorian calendar: leap years, month lengths and day numbers.

#include <cstdint>

namespace kivcommon {

inline bool isLeapYear(int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Days of the month (1..12) in the year.
inline int64_t monthLength(int64_t year, int64_t month) {
    static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kLengths[month - 1];
}

inline int64_t floorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// Days from 0000-03-01 to the date, also for years before 1 (any month number is folded into
// one of the twelve; a day beyond its month's length counts on into the next).
inline int64_t daysFromMarchOfYear0(int64_t year, int64_t month, int64_t day) {
    const int64_t e = ((month + 9) % 12 + 12) % 12;
    const int64_t y = e >= 10 ? year - 1 : year;
    return 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) + (306 * e + 5) / 10 +
           (day - 1);
}

}  // namespace kivcommon
