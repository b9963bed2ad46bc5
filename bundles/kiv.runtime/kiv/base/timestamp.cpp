/*
 * Converts between calendar fields and a millisecond count by way of whole days since 0001-01-01.
 * Both directions use the same helpers for the days before a year and before a month, so they stay
 * inverse to each other for valid fields. Composing is plain arithmetic; decomposing searches for
 * the year, then the month, and divides the rest of the day.
 */
#include "kiv/base/timestamp.h"

#include "platform/clock.h"

namespace kiv {

namespace {

constexpr uint64_t kDayMs = 86400000;
// 3652059 days of 86400000 ms, less one.
constexpr uint64_t kLargestStamp = 315537897599999ULL;
constexpr uint64_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool isLeap(uint64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// Counts the leap days of the p full years before y; year 1 gives 0, year 2001 gives 730000 + 500
// - 20 + 5 = 730485.
uint64_t daysBeforeYear(uint64_t y) {
    const uint64_t p = y - 1;
    return 365 * p + p / 4 - p / 100 + p / 400;
}

// The leap day counts from March on: March has 60 days before it in 2024, 59 in 2023.
uint64_t daysBeforeMonth(uint64_t y, unsigned m) {
    return kDaysBeforeMonth[m - 1] + (m > 2 && isLeap(y) ? 1 : 0);
}

}  // namespace

uint64_t currentTime() {
    const platform::LocalTime n = platform::localNow();
    return convertTimeToUInt64(n.year, n.month, n.day, n.hour, n.minute, n.second, n.millisecond);
}

uint64_t convertTimeToUInt64(uint64_t year, uint64_t month, uint64_t day, uint64_t hour,
                             uint64_t minute, uint64_t second, uint64_t millisecond) {
    // Months outside 1..12 carry into the year, so the month table is never left.
    if (month == 0) {
        year -= 1;
        month = 12;
    } else if (month > 12) {
        // Month 14 becomes February of the next year; month 24 becomes December of the next year,
        // not month 0 of the one after.
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    const uint64_t days =
        daysBeforeYear(year) + daysBeforeMonth(year, static_cast<unsigned>(month)) + day - 1;
    return ((days * 86400 + hour * 3600 + minute * 60 + second) * 1000) + millisecond;
}

void convertTimeFromUInt64(uint64_t stamp, unsigned int& year, unsigned int& month,
                           unsigned int& day, unsigned int& hour, unsigned int& minute,
                           unsigned int& second, unsigned int& millisecond) {
    if (stamp > kLargestStamp) stamp = kLargestStamp;
    uint64_t days = stamp / kDayMs;
    uint64_t rest = stamp % kDayMs;

    // The last year whose first day is not after the stamp's day.
    uint64_t low = 1, high = 9999;
    // daysBeforeYear(low) never exceeds days. mid is rounded up because low = mid must make
    // progress: with low 1 and high 2, rounding down would repeat forever.
    while (low < high) {
        const uint64_t mid = (low + high + 1) / 2;
        if (daysBeforeYear(mid) <= days) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    year = static_cast<unsigned>(low);
    days -= daysBeforeYear(low);

    // December is what remains when no later month start lies beyond the day. In a leap year, days
    // = 59 stops at February, as March starts at 60, and the day becomes 59 - 31 + 1 = 29.
    unsigned m = 12;
    for (unsigned candidate = 1; candidate < 12; ++candidate) {
        if (daysBeforeMonth(low, candidate + 1) > days) {
            m = candidate;
            break;
        }
    }
    month = m;
    day = static_cast<unsigned>(days - daysBeforeMonth(low, m) + 1);
    hour = static_cast<unsigned>(rest / 3600000);
    rest %= 3600000;
    minute = static_cast<unsigned>(rest / 60000);
    rest %= 60000;
    second = static_cast<unsigned>(rest / 1000);
    millisecond = static_cast<unsigned>(rest % 1000);
}

}  // namespace kiv
