#include "kiv/base/datetime.h"

#include <climits>
#include <cstdlib>

#include "kivcommon/calendar.h"
#include "platform/clock.h"

namespace kiv {

namespace {

// The largest year magnitude whose packing fits a Date (and so the date part of a DateTime).
constexpr int kMaxYear = 214748;
constexpr int64_t kDayMs = 86400000;
constexpr int64_t kDaysIn400Years = 146097;

constexpr int64_t kE13 = 10000000000000LL;
constexpr int64_t kE11 = 100000000000LL;
constexpr int64_t kE9 = 1000000000LL;
constexpr int64_t kE7 = 10000000LL;
constexpr int64_t kE5 = 100000LL;

bool yearOk(int64_t y) {
    return y >= -kMaxYear && y <= kMaxYear;
}
bool monthOk(int64_t m) {
    return m >= 1 && m <= 12;
}
bool dayOk(int64_t d) {
    return d >= 1 && d <= 31;
}
bool hourOk(int64_t h) {
    return h >= 0 && h <= 23;
}
bool minuteOk(int64_t m) {
    return m >= 0 && m <= 59;
}
bool millisecondOk(int64_t ms) {
    return ms >= 0 && ms <= 999;
}

int64_t abs64(int64_t v) {
    return v < 0 ? -v : v;
}

using kivcommon::floorDiv;
using kivcommon::monthLength;

int64_t packTime(int64_t h, int64_t mi, int64_t s, int64_t ms) {
    return h * kE7 + mi * kE5 + s * 1000 + ms;
}

int64_t packDateTime(int64_t y, int64_t mo, int64_t d, int64_t h, int64_t mi, int64_t s,
                     int64_t ms) {
    const int64_t v = abs64(y) * kE13 + mo * kE11 + d * kE9 + packTime(h, mi, s, ms);
    return y < 0 ? -v : v;
}

int64_t millisecondsOfDay(int64_t v) {
    return ((DateTime::hour(v) * int64_t(60) + DateTime::minute(v)) * 60 + DateTime::second(v)) *
               1000 +
           DateTime::millisecond(v);
}

}  // namespace

// ---- Date

Date::Date(int year, int month, int day) {
    set(year, month, day);
}

Date::Date(const DateTime& dateTime) : value_(static_cast<int32_t>(dateTime.value() / kE9)) {}

Date Date::current() {
    const platform::LocalTime now = platform::localNow();
    return Date(now.year * 10000 + now.month * 100 + now.day);
}

int Date::year(int packed) {
    return packed / 10000;
}
int Date::month(int packed) {
    return std::abs((packed % 10000 - packed % 100) / 100);
}
int Date::day(int packed) {
    return std::abs(packed % 100);
}

bool Date::set(int year, int month, int day) {
    if (!yearOk(year) || !monthOk(month) || !dayOk(day)) return false;
    const int v = std::abs(year) * 10000 + month * 100 + day;
    value_ = year <= 0 ? -v : v;
    return true;
}

bool Date::setYear(int y) {
    return set(y, month(), day());
}
bool Date::setMonth(int m) {
    return set(year(), m, day());
}
bool Date::setDay(int d) {
    return set(year(), month(), d);
}

// ---- Time

Time::Time(int packed) : value_(packed == INT_MIN ? 0 : std::abs(packed)) {}

Time::Time(int hour, int minute, int second, int millisecond) {
    set(hour, minute, second, millisecond);
}

Time::Time(const DateTime& dateTime)
    : value_(static_cast<int32_t>(abs64(dateTime.value() % kE9))) {}

Time Time::current() {
    const platform::LocalTime now = platform::localNow();
    return Time(static_cast<int>(packTime(now.hour, now.minute, now.second, now.millisecond)));
}

int Time::hour(int t) {
    return static_cast<int>((t % kE9 - t % kE7) / kE7);
}
int Time::minute(int t) {
    return static_cast<int>((t % kE7 - t % kE5) / kE5);
}
int Time::second(int t) {
    return (t % 100000 - t % 1000) / 1000;
}
int Time::millisecond(int t) {
    return t % 1000;
}

bool Time::set(int hour, int minute, int second, int millisecond) {
    if (!hourOk(hour) || !minuteOk(minute) || !minuteOk(second) || !millisecondOk(millisecond)) {
        return false;
    }
    value_ = static_cast<int32_t>(packTime(hour, minute, second, millisecond));
    return true;
}

bool Time::setHour(int h) {
    return set(h, minute(), second(), millisecond());
}
bool Time::setMinute(int m) {
    return set(hour(), m, second(), millisecond());
}
bool Time::setSecond(int s) {
    return set(hour(), minute(), s, millisecond());
}
bool Time::setMilliSecond(int ms) {
    return set(hour(), minute(), second(), ms);
}

// ---- DateTime

DateTime::DateTime(int64_t v)
    : value_(v >= -100999999999LL && v <= 100999999999LL ? v * 1000 : v) {}

DateTime::DateTime(const Date& date, const Time& time) {
    const int64_t d = date.value();
    value_ = d < 0 ? d * kE9 - time.value() : d * kE9 + time.value();
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    set(year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::current() {
    const platform::LocalTime n = platform::localNow();
    DateTime result;
    result.value_ = packDateTime(n.year, n.month, n.day, n.hour, n.minute, n.second, n.millisecond);
    return result;
}

int DateTime::year(int64_t v) {
    return static_cast<int>(v / kE13);
}
int DateTime::month(int64_t v) {
    return static_cast<int>(abs64((v % kE13 - v % kE11) / kE11));
}
int DateTime::day(int64_t v) {
    return static_cast<int>(abs64((v % kE11 - v % kE9) / kE9));
}
int DateTime::hour(int64_t v) {
    return static_cast<int>(abs64((v % kE9 - v % kE7) / kE7));
}
int DateTime::minute(int64_t v) {
    return static_cast<int>(abs64((v % kE7 - v % kE5) / kE5));
}
int DateTime::second(int64_t v) {
    return static_cast<int>(abs64((v % kE5 - v % 1000) / 1000));
}
int DateTime::millisecond(int64_t v) {
    return static_cast<int>(abs64(v % 1000));
}

bool DateTime::set(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (!yearOk(year) || !monthOk(month) || !dayOk(day) || !hourOk(hour) || !minuteOk(minute) ||
        !minuteOk(second) || !millisecondOk(millisecond)) {
        return false;
    }
    value_ = packDateTime(year, month, day, hour, minute, second, millisecond);
    return true;
}

bool DateTime::setYear(int v) {
    return set(v, month(), day(), hour(), minute(), second(), millisecond());
}
bool DateTime::setMonth(int v) {
    return set(year(), v, day(), hour(), minute(), second(), millisecond());
}
bool DateTime::setDay(int v) {
    return set(year(), month(), v, hour(), minute(), second(), millisecond());
}
bool DateTime::setHour(int v) {
    return set(year(), month(), day(), v, minute(), second(), millisecond());
}
bool DateTime::setMinute(int v) {
    return set(year(), month(), day(), hour(), v, second(), millisecond());
}
bool DateTime::setSecond(int v) {
    return set(year(), month(), day(), hour(), minute(), v, millisecond());
}
bool DateTime::setMilliSecond(int v) {
    return set(year(), month(), day(), hour(), minute(), second(), v);
}

int64_t DateTime::countOfDay() const {
    return kivcommon::daysFromMarchOfYear0(year(), month(), day());
}

int64_t DateTime::tickCount() const {
    return countOfDay() * kDayMs + millisecondsOfDay(value_);
}

int64_t DateTime::sub(const DateTime& other) const {
    return tickCount() - other.tickCount();
}

DateTime DateTime::add(int64_t milliseconds) const {
    int64_t days = milliseconds / kDayMs;
    int64_t t = millisecondsOfDay(value_) + (milliseconds - days * kDayMs);
    days += floorDiv(t, kDayMs);
    t -= floorDiv(t, kDayMs) * kDayMs;

    int64_t y = year();
    int64_t m = month();
    if (m < 1) m = 1;  // only raw values carry such months; never look past the table
    if (m > 12) m = 12;
    int64_t d = day();

    auto nextMonth = [&] {
        if (++m > 12) {
            m = 1;
            ++y;
        }
    };
    auto previousMonth = [&] {
        if (--m < 1) {
            m = 12;
            --y;
        }
    };

    if (days > 0) {
        if (d + days <= monthLength(y, m)) {
            d += days;
        } else {
            int64_t k = d + days - monthLength(y, m);
            nextMonth();
            // The calendar repeats every 400 years: skip whole cycles at once.
            const int64_t cycles = (k - 1) / kDaysIn400Years;
            k -= cycles * kDaysIn400Years;
            y += 400 * cycles;
            while (k > monthLength(y, m)) {
                k -= monthLength(y, m);
                nextMonth();
            }
            d = k;
        }
    } else if (days < 0) {
        if (d + days > 0) {
            d += days;
        } else {
            previousMonth();
            int64_t k = d + days + monthLength(y, m);
            const int64_t cycles = -k / kDaysIn400Years;
            k += cycles * kDaysIn400Years;
            y -= 400 * cycles;
            while (k <= 0) {
                previousMonth();
                k += monthLength(y, m);
            }
            d = k;
        }
    }

    // Fields out of range keep those of the default value.
    DateTime result;
    const int64_t ry = yearOk(y) ? y : 0;
    const int64_t rd = dayOk(d) ? d : 1;
    result.value_ =
        packDateTime(ry, m, rd, t / 3600000, (t % 3600000) / 60000, (t % 60000) / 1000, t % 1000);
    return result;
}

}  // namespace kiv
