#pragma once
// Calendar values packed as decimal digit groups in one integer: date yyyymmdd, time hhmmssmmm,
// date-time yyyymmddhhmmssmmm. A negative packing negates every group: a date for a year of 0 or
// less, a date-time for a year below 0.

#include <climits>
#include <cstdint>

#include "kivcommon/calendar.h"

namespace kivcommon {
namespace packed {

constexpr int64_t kYearUnit = 10000000000000LL;  // the year inside a date-time
constexpr int64_t kMonthUnit = 100000000000LL;
constexpr int64_t kDateUnit = 1000000000LL;  // the date inside a date-time, and its day
constexpr int64_t kHourUnit = 10000000LL;
constexpr int64_t kMinuteUnit = 100000LL;
constexpr int64_t kSecondUnit = 1000LL;
constexpr int64_t kDayMs = 86400000LL;
constexpr int64_t kDaysIn400Years = 146097;

// The largest year magnitude whose packing fits a 32-bit date, and a 64-bit date-time.
constexpr int kMaxDateYear = 214748;
constexpr int kMaxDateTimeYear = 922337;
// A single integer of at most this magnitude is a date-time of seconds precision.
constexpr int64_t kMaxSecondsPacking = 100999999999LL;

// One digit group, (v / unit) % width, as a magnitude.
inline int field(int64_t v, int64_t unit, int64_t width) {
    const int64_t f = (v / unit) % width;
    return static_cast<int>(f < 0 ? -f : f);
}

// The same digit group with the sign of v.
inline int signedField(int64_t v, int64_t unit, int64_t width) {
    return static_cast<int>((v / unit) % width);
}

inline bool yearOk(int64_t year, int maxYear) {
    return year >= -maxYear && year <= maxYear;
}
inline bool monthOk(int64_t month) {
    return month >= 1 && month <= 12;
}
inline bool dayOk(int64_t day) {
    return day >= 1 && day <= 31;  // not checked against the month
}
inline bool hourOk(int64_t hour) {
    return hour >= 0 && hour <= 23;
}
inline bool minuteOk(int64_t minute) {
    return minute >= 0 && minute <= 59;
}
inline bool secondOk(int64_t second) {
    return second >= 0 && second <= 59;
}
inline bool millisecondOk(int64_t millisecond) {
    return millisecond >= 0 && millisecond <= 999;
}

inline bool dateFieldsOk(int64_t year, int64_t month, int64_t day, int maxYear) {
    return yearOk(year, maxYear) && monthOk(month) && dayOk(day);
}
inline bool timeFieldsOk(int64_t hour, int64_t minute, int64_t second, int64_t millisecond) {
    return hourOk(hour) && minuteOk(minute) && secondOk(second) && millisecondOk(millisecond);
}

inline int64_t packTime(int64_t hour, int64_t minute, int64_t second, int64_t millisecond) {
    return hour * kHourUnit + minute * kMinuteUnit + second * kSecondUnit + millisecond;
}

// A date of year 0 or below is negative.
inline int64_t packDate(int64_t year, int64_t month, int64_t day) {
    const int64_t v = (year < 0 ? -year : year) * 10000 + month * 100 + day;
    return year <= 0 ? -v : v;
}

// A date-time of a year below 0 is negative; year 0 stays positive.
inline int64_t packDateTime(int64_t year, int64_t month, int64_t day, int64_t hour, int64_t minute,
                            int64_t second, int64_t millisecond) {
    const int64_t v = ((year < 0 ? -year : year) * 10000 + month * 100 + day) * kDateUnit +
                      packTime(hour, minute, second, millisecond);
    return year < 0 ? -v : v;
}

// The date-time of a packed date and a packed time, taking the date's sign.
inline int64_t joinDateTime(int64_t date, int64_t time) {
    return date < 0 ? date * kDateUnit - time : date * kDateUnit + time;
}

inline int64_t dateOf(int64_t dateTime) {
    return dateTime / kDateUnit;
}
inline int64_t timeOf(int64_t dateTime) {
    const int64_t t = dateTime % kDateUnit;
    return t < 0 ? -t : t;
}

// A packed time is never negative; INT_MIN has no magnitude in 32 bits and gives midnight.
inline int32_t timeFromInt(int v) {
    return v == INT_MIN ? 0 : (v < 0 ? -v : v);
}

// Values within ±kMaxSecondsPacking are taken as seconds-precision packings (×1000).
inline int64_t fromSecondsPrecision(int64_t v) {
    return v >= -kMaxSecondsPacking && v <= kMaxSecondsPacking ? v * 1000 : v;
}

// Replaces one group below the year by another value, keeping the sign of the whole.
template <typename T>
inline void replaceField(T& value, int64_t unit, int current, int wanted) {
    const int64_t delta = static_cast<int64_t>(wanted - current) * unit;
    value = static_cast<T>(value < 0 ? value - delta : value + delta);
}

// The time-of-day groups of a packed time or date-time, in milliseconds.
inline int64_t millisecondsOfDay(int64_t v) {
    return ((field(v, kHourUnit, 100) * int64_t(60) + field(v, kMinuteUnit, 100)) * 60 +
            field(v, kSecondUnit, 100)) *
               1000 +
           field(v, 1, 1000);
}

// Days from 0000-03-01 to the packed date-time's date.
inline int64_t dayNumber(int64_t dateTime) {
    return daysFromMarchOfYear0(dateTime / kYearUnit, field(dateTime, kMonthUnit, 100),
                                field(dateTime, kDateUnit, 100));
}

// A packed date-time moved by milliseconds through the calendar. Raw fields are read as
// dayNumber() reads them: a month outside 1..12 is folded into one of the twelve, a day beyond
// its month's length counts on into the next month. A year that leaves ±maxYear becomes 0.
inline int64_t addMilliseconds(int64_t dateTime, int64_t milliseconds, int maxYear) {
    int64_t year = dateTime / kYearUnit;
    int64_t month = field(dateTime, kMonthUnit, 100);
    int64_t day = field(dateTime, kDateUnit, 100);
    month = ((month - 1) % 12 + 12) % 12 + 1;

    int64_t t = millisecondsOfDay(dateTime) + milliseconds % kDayMs;
    day += milliseconds / kDayMs + floorDiv(t, kDayMs);
    t -= floorDiv(t, kDayMs) * kDayMs;

    // The calendar repeats every 400 years: skip whole cycles at once.
    if (day > kDaysIn400Years) {
        const int64_t cycles = (day - 1) / kDaysIn400Years;
        day -= cycles * kDaysIn400Years;
        year += 400 * cycles;
    } else if (day < -kDaysIn400Years) {
        const int64_t cycles = -day / kDaysIn400Years;
        day += cycles * kDaysIn400Years;
        year -= 400 * cycles;
    }
    while (day > monthLength(year, month)) {
        day -= monthLength(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += monthLength(year, month);
    }

    return packDateTime(yearOk(year, maxYear) ? year : 0, month, day, t / 3600000,
                        (t % 3600000) / 60000, (t % 60000) / 1000, t % 1000);
}

}  // namespace packed
}  // namespace kivcommon
