#include "kx/base/datetime.h"

#include <cstdlib>

#include "kivcommon/calendar.h"
#include "platform/clock.h"

namespace kx {

namespace {

constexpr long long kDateUnit = 1000000000LL;  // a date value inside a date-time value
constexpr long long kMsPerDay = 86400000LL;
// Years are accepted up to ±999999 as far as the stored integer can hold them.
constexpr int kMaxDateYear = 214748;
constexpr int kMaxDateTimeYear = 922337;

bool dateYearOk(long long y) {
    return y >= -kMaxDateYear && y <= kMaxDateYear;
}
bool dateTimeYearOk(long long y) {
    return y >= -kMaxDateTimeYear && y <= kMaxDateTimeYear;
}
bool monthOk(int m) {
    return m >= 1 && m <= 12;
}
bool dayOk(int d) {
    return d >= 1 && d <= 31;
}
bool hourOk(int h) {
    return h >= 0 && h <= 23;
}
bool minuteOk(int m) {
    return m >= 0 && m <= 59;
}
bool secondOk(int s) {
    return s >= 0 && s <= 59;
}
bool millisecondOk(int ms) {
    return ms >= 0 && ms <= 999;
}

// One field of a packed value: the quotient's magnitude modulo the field's width.
int field(long long value, long long unit, long long width) {
    return static_cast<int>(std::llabs((value / unit) % width));
}

// Replaces one non-year field, keeping the sign of the whole value.
template <typename T>
void replaceField(T& value, long long unit, int current, int wanted) {
    const long long delta = static_cast<long long>(wanted - current) * unit;
    value = static_cast<T>(value < 0 ? value - delta : value + delta);
}

long long encodeTime(int hour, int minute, int second, int millisecond) {
    return hour * 10000000LL + minute * 100000LL + second * 1000LL + millisecond;
}

using kivcommon::monthLength;

long long timeOfDayMs(long long value) {
    const int h = DateTime::hour(value), mi = DateTime::minute(value);
    const int s = DateTime::second(value), ms = DateTime::millisecond(value);
    return ((h * 60LL + mi) * 60LL + s) * 1000LL + ms;
}

}  // namespace

// ---- Date ----

Date::Date(int year, int month, int day) {
    set(year, month, day);
}

Date::Date(const DateTime& dateTime) : value_(static_cast<int>(dateTime.value() / kDateUnit)) {}

bool Date::set(int year, int month, int day) {
    if (!dateYearOk(year) || !monthOk(month) || !dayOk(day)) return false;
    const long long magnitude =
        std::llabs(static_cast<long long>(year)) * 10000LL + month * 100 + day;
    value_ = static_cast<int>(year <= 0 ? -magnitude : magnitude);
    return true;
}

bool Date::setYear(int y) {
    if (!dateYearOk(y)) return false;
    if (value_ >= 0 && y >= 0) {
        value_ += (y - year()) * 10000;
        return true;
    }
    return set(y, month(), day());
}

bool Date::setMonth(int m) {
    if (!monthOk(m)) return false;
    replaceField(value_, 100, month(), m);
    return true;
}

bool Date::setDay(int d) {
    if (!dayOk(d)) return false;
    replaceField(value_, 1, day(), d);
    return true;
}

int Date::year(int value) {
    return value / 10000;
}
int Date::month(int value) {
    return field(value, 100, 100);
}
int Date::day(int value) {
    return field(value, 1, 100);
}

Date Date::current() {
    return Date(currentValue());
}

int Date::currentValue() {
    const platform::LocalTime t = platform::localNow();
    return t.year * 10000 + t.month * 100 + t.day;
}

// ---- Time ----

Time::Time(int value) : value_(static_cast<int>(std::llabs(static_cast<long long>(value)))) {}

Time::Time(int hour, int minute, int second, int millisecond) {
    set(hour, minute, second, millisecond);
}

Time::Time(const DateTime& dateTime)
    : value_(static_cast<int>(std::llabs(dateTime.value() % kDateUnit))) {}

bool Time::set(int hour, int minute, int second, int millisecond) {
    if (!hourOk(hour) || !minuteOk(minute) || !secondOk(second) || !millisecondOk(millisecond))
        return false;
    value_ = static_cast<int>(encodeTime(hour, minute, second, millisecond));
    return true;
}

bool Time::setHour(int h) {
    if (!hourOk(h)) return false;
    replaceField(value_, 10000000, hour(), h);
    return true;
}

bool Time::setMinute(int m) {
    if (!minuteOk(m)) return false;
    replaceField(value_, 100000, minute(), m);
    return true;
}

bool Time::setSecond(int s) {
    if (!secondOk(s)) return false;
    replaceField(value_, 1000, second(), s);
    return true;
}

bool Time::setMilliSecond(int ms) {
    if (!millisecondOk(ms)) return false;
    replaceField(value_, 1, millisecond(), ms);
    return true;
}

int Time::hour(int value) {
    return field(value, 10000000, 100);
}
int Time::minute(int value) {
    return field(value, 100000, 100);
}
int Time::second(int value) {
    return field(value, 1000, 100);
}
int Time::millisecond(int value) {
    return field(value, 1, 1000);
}

Time Time::current() {
    return Time(currentValue());
}

int Time::currentValue() {
    const platform::LocalTime t = platform::localNow();
    return static_cast<int>(encodeTime(t.hour, t.minute, t.second, t.millisecond));
}

// ---- DateTime ----

DateTime::DateTime(long long value)
    : value_(std::llabs(value) <= 100999999999LL ? value * 1000 : value) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    set(year, month, day, hour, minute, second, millisecond);
}

DateTime::DateTime(const Date& date, const Time& time) {
    const long long d = date.value();
    const long long t = time.value();
    value_ = d < 0 ? d * kDateUnit - t : d * kDateUnit + t;
}

bool DateTime::set(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (!dateTimeYearOk(year) || !monthOk(month) || !dayOk(day) || !hourOk(hour) ||
        !minuteOk(minute) || !secondOk(second) || !millisecondOk(millisecond))
        return false;
    const long long date = std::llabs(static_cast<long long>(year)) * 10000LL + month * 100 + day;
    const long long magnitude = date * kDateUnit + encodeTime(hour, minute, second, millisecond);
    value_ = year < 0 ? -magnitude : magnitude;
    return true;
}

bool DateTime::setYear(int y) {
    if (!dateTimeYearOk(y)) return false;
    if (value_ >= 0 && y >= 0) {
        value_ += static_cast<long long>(y - year()) * 10000000000000LL;
        return true;
    }
    return set(y, month(), day(), hour(), minute(), second(), millisecond());
}

bool DateTime::setMonth(int m) {
    if (!monthOk(m)) return false;
    replaceField(value_, 100000000000LL, month(), m);
    return true;
}

bool DateTime::setDay(int d) {
    if (!dayOk(d)) return false;
    replaceField(value_, kDateUnit, day(), d);
    return true;
}

bool DateTime::setHour(int h) {
    if (!hourOk(h)) return false;
    replaceField(value_, 10000000, hour(), h);
    return true;
}

bool DateTime::setMinute(int m) {
    if (!minuteOk(m)) return false;
    replaceField(value_, 100000, minute(), m);
    return true;
}

bool DateTime::setSecond(int s) {
    if (!secondOk(s)) return false;
    replaceField(value_, 1000, second(), s);
    return true;
}

bool DateTime::setMilliSecond(int ms) {
    if (!millisecondOk(ms)) return false;
    replaceField(value_, 1, millisecond(), ms);
    return true;
}

int DateTime::year(long long value) {
    return static_cast<int>(value / 10000000000000LL);
}
int DateTime::month(long long value) {
    return field(value, 100000000000LL, 100);
}
int DateTime::day(long long value) {
    return field(value, kDateUnit, 100);
}
int DateTime::hour(long long value) {
    return field(value, 10000000, 100);
}
int DateTime::minute(long long value) {
    return field(value, 100000, 100);
}
int DateTime::second(long long value) {
    return field(value, 1000, 100);
}
int DateTime::millisecond(long long value) {
    return field(value, 1, 1000);
}

DateTime DateTime::current() {
    DateTime now;
    now.value_ = currentValue();
    return now;
}

long long DateTime::currentValue() {
    const platform::LocalTime t = platform::localNow();
    const long long date = t.year * 10000LL + t.month * 100 + t.day;
    return date * kDateUnit + encodeTime(t.hour, t.minute, t.second, t.millisecond);
}

DateTime DateTime::add(long long milliseconds) const {
    long long y = year();
    int m = month();
    long long d = day();
    long long t = timeOfDayMs(value_);

    long long days = milliseconds / kMsPerDay;
    t += milliseconds - days * kMsPerDay;
    if (t >= kMsPerDay) {
        t -= kMsPerDay;
        ++days;
    } else if (t < 0) {
        t += kMsPerDay;
        --days;
    }
    // Stored values may hold any digits; keep the month walkable.
    if (m < 1 || m > 12) m = 1;

    // The Gregorian calendar repeats every 400 years (146097 days).
    constexpr long long kCycleDays = 146097;
    d += days;
    if (d > kCycleDays) {
        const long long cycles = (d - 1) / kCycleDays;
        d -= cycles * kCycleDays;
        y += cycles * 400;
    } else if (d < -kCycleDays) {
        const long long cycles = -d / kCycleDays;
        d += cycles * kCycleDays;
        y -= cycles * 400;
    }
    while (d > monthLength(y, m)) {
        d -= monthLength(y, m);
        if (++m > 12) {
            m = 1;
            ++y;
        }
    }
    while (d < 1) {
        if (--m < 1) {
            m = 12;
            --y;
        }
        d += monthLength(y, m);
    }

    DateTime result;
    if (dateTimeYearOk(y)) result.setYear(static_cast<int>(y));
    result.setMonth(m);
    result.setDay(static_cast<int>(d));
    result.setHour(static_cast<int>(t / 3600000));
    result.setMinute(static_cast<int>((t % 3600000) / 60000));
    result.setSecond(static_cast<int>((t % 60000) / 1000));
    result.setMilliSecond(static_cast<int>(t % 1000));
    return result;
}

long long DateTime::sub(const DateTime& other) const {
    const long long days =
        kivcommon::daysFromMarchOfYear0(year(), month(), day()) -
        kivcommon::daysFromMarchOfYear0(other.year(), other.month(), other.day());
    return days * kMsPerDay + (timeOfDayMs(value_) - timeOfDayMs(other.value_));
}

long long DateTime::countOfDay() const {
    // 31 days of January and 29 of February lie before 1 March of year 0.
    return kivcommon::daysFromMarchOfYear0(year(), month(), day()) + 60;
}

long long DateTime::tickCount() const {
    return countOfDay() * kMsPerDay + timeOfDayMs(value_);
}

}  // namespace kx
