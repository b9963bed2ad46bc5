/*
 * Implements calendar values that keep their parts as decimal digits of one integer. Range checks,
 * packing and digit extraction come from kivcommon::packed; a setter that rejects a part returns
 * false and leaves the value as it was. Single-part setters touch only their own digits, except
 * for a year change that involves the sign, which packs the value anew. Elapsed time can't be read
 * off packed digits, so add uses the millisecond arithmetic of packed and sub compares running
 * tick counts.
 */
#include "kx/base/datetime.h"

#include "kivcommon/packeddatetime.h"
#include "platform/clock.h"

namespace kx {

namespace pk = kivcommon::packed;

namespace {

// Years are accepted as far as the stored integer can hold them.
constexpr int kMaxDateYear = pk::kMaxDateYear;
constexpr int kMaxDateTimeYear = pk::kMaxDateTimeYear;

using pk::dayOk;
using pk::field;
using pk::hourOk;
using pk::millisecondOk;
using pk::minuteOk;
using pk::monthOk;
using pk::replaceField;
using pk::secondOk;

bool dateYearOk(long long y) {
    return pk::yearOk(y, kMaxDateYear);
}
bool dateTimeYearOk(long long y) {
    return pk::yearOk(y, kMaxDateTimeYear);
}

}  // namespace

// ---- Date ----

Date::Date(int year, int month, int day) {
    set(year, month, day);
}

// Dropping the nine time digits turns 20240229235959999 into 20240229.
Date::Date(const DateTime& dateTime) : value_(static_cast<int>(pk::dateOf(dateTime.value()))) {}

// All parts are checked before anything is stored. The day is checked without the month, so
// 20240230 is a possible value.
bool Date::set(int year, int month, int day) {
    if (!dateYearOk(year) || !monthOk(month) || !dayOk(day)) return false;
    value_ = static_cast<int>(pk::packDate(year, month, day));
    return true;
}

bool Date::setYear(int y) {
    if (!dateYearOk(y)) return false;
    // Year 0 negates the date: re-pack it like any change of sign.
    if (value_ >= 0 && y > 0) {
        // Month and day digits stay: 20240229 moved to 2023 becomes 20230229.
        value_ += (y - year()) * 10000;
        return true;
    }
    // month() and day() are read before set stores the new value.
    return set(y, month(), day());
}

bool Date::setMonth(int m) {
    if (!monthOk(m)) return false;
    // The day is not adjusted: 20240131 set to month 2 becomes 20240231.
    replaceField(value_, 100, month(), m);
    return true;
}

bool Date::setDay(int d) {
    if (!dayOk(d)) return false;
    replaceField(value_, 1, day(), d);
    return true;
}

// Division truncates towards zero, so a negated date gives the right year too: -50229 / 10000 is
// -5.
int Date::year(int value) {
    return value / 10000;
}
// Divides by the unit, then keeps two digits: 20240229 / 100 is 202402, which ends in 02.
int Date::month(int value) {
    return field(value, 100, 100);
}
int Date::day(int value) {
    return field(value, 1, 100);
}

Date Date::current() {
    return Date(currentValue());
}

// The clock is read once, so the parts belong to the same moment, even around midnight.
int Date::currentValue() {
    const platform::LocalTime t = platform::localNow();
    return static_cast<int>(pk::packDate(t.year, t.month, t.day));
}

// ---- Time ----

Time::Time(int value) : value_(pk::timeFromInt(value)) {}

// A rejected part leaves the initial 0, which is midnight.
Time::Time(int hour, int minute, int second, int millisecond) {
    set(hour, minute, second, millisecond);
}

Time::Time(const DateTime& dateTime) : value_(static_cast<int>(pk::timeOf(dateTime.value()))) {}

bool Time::set(int hour, int minute, int second, int millisecond) {
    if (!hourOk(hour) || !minuteOk(minute) || !secondOk(second) || !millisecondOk(millisecond))
        return false;
    value_ = static_cast<int>(pk::packTime(hour, minute, second, millisecond));
    return true;
}

bool Time::setHour(int h) {
    if (!hourOk(h)) return false;
    replaceField(value_, pk::kHourUnit, hour(), h);
    return true;
}

bool Time::setMinute(int m) {
    if (!minuteOk(m)) return false;
    replaceField(value_, pk::kMinuteUnit, minute(), m);
    return true;
}

bool Time::setSecond(int s) {
    if (!secondOk(s)) return false;
    replaceField(value_, pk::kSecondUnit, second(), s);
    return true;
}

bool Time::setMilliSecond(int ms) {
    if (!millisecondOk(ms)) return false;
    replaceField(value_, 1, millisecond(), ms);
    return true;
}

int Time::hour(int value) {
    return field(value, pk::kHourUnit, 100);
}
int Time::minute(int value) {
    return field(value, pk::kMinuteUnit, 100);
}
int Time::second(int value) {
    return field(value, pk::kSecondUnit, 100);
}
// Milliseconds take three digits, hence 1000 where the other parts use 100.
int Time::millisecond(int value) {
    return field(value, 1, 1000);
}

Time Time::current() {
    return Time(currentValue());
}

int Time::currentValue() {
    const platform::LocalTime t = platform::localNow();
    return static_cast<int>(pk::packTime(t.hour, t.minute, t.second, t.millisecond));
}

// ---- DateTime ----

DateTime::DateTime(long long value) : value_(pk::fromSecondsPrecision(value)) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    set(year, month, day, hour, minute, second, millisecond);
}

// The date moves up nine digits: 20240229 and 235959999 give 20240229235959999.
DateTime::DateTime(const Date& date, const Time& time) {
    value_ = pk::joinDateTime(date.value(), time.value());
}

bool DateTime::set(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (!dateTimeYearOk(year) || !monthOk(month) || !dayOk(day) || !hourOk(hour) ||
        !minuteOk(minute) || !secondOk(second) || !millisecondOk(millisecond))
        return false;
    value_ = pk::packDateTime(year, month, day, hour, minute, second, millisecond);
    return true;
}

bool DateTime::setYear(int y) {
    if (!dateTimeYearOk(y)) return false;
    // Year 0 is on the non-negative side here, unlike in Date, where it is negated; only years
    // below 0 need packing anew.
    if (value_ >= 0 && y >= 0) {
        value_ += static_cast<long long>(y - year()) * pk::kYearUnit;
        return true;
    }
    return set(y, month(), day(), hour(), minute(), second(), millisecond());
}

bool DateTime::setMonth(int m) {
    if (!monthOk(m)) return false;
    replaceField(value_, pk::kMonthUnit, month(), m);
    return true;
}

bool DateTime::setDay(int d) {
    if (!dayOk(d)) return false;
    // The day is the lowest part of the date, so its unit is that of the date itself.
    replaceField(value_, pk::kDateUnit, day(), d);
    return true;
}

bool DateTime::setHour(int h) {
    if (!hourOk(h)) return false;
    replaceField(value_, pk::kHourUnit, hour(), h);
    return true;
}

bool DateTime::setMinute(int m) {
    if (!minuteOk(m)) return false;
    replaceField(value_, pk::kMinuteUnit, minute(), m);
    return true;
}

bool DateTime::setSecond(int s) {
    if (!secondOk(s)) return false;
    replaceField(value_, pk::kSecondUnit, second(), s);
    return true;
}

bool DateTime::setMilliSecond(int ms) {
    if (!millisecondOk(ms)) return false;
    replaceField(value_, 1, millisecond(), ms);
    return true;
}

int DateTime::year(long long value) {
    return static_cast<int>(value / pk::kYearUnit);
}
int DateTime::month(long long value) {
    return field(value, pk::kMonthUnit, 100);
}
int DateTime::day(long long value) {
    return field(value, pk::kDateUnit, 100);
}
int DateTime::hour(long long value) {
    return field(value, pk::kHourUnit, 100);
}
int DateTime::minute(long long value) {
    return field(value, pk::kMinuteUnit, 100);
}
int DateTime::second(long long value) {
    return field(value, pk::kSecondUnit, 100);
}
int DateTime::millisecond(long long value) {
    return field(value, 1, 1000);
}

DateTime DateTime::current() {
    DateTime now;
    // Stored directly: the value is already packed, so the constructor's test for seconds is not
    // needed.
    now.value_ = currentValue();
    return now;
}

long long DateTime::currentValue() {
    const platform::LocalTime t = platform::localNow();
    return pk::packDateTime(t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond);
}

// Adding 1 to 20240229235959999 gives 20240301000000000, with the carry running through to the
// month.
DateTime DateTime::add(long long milliseconds) const {
    DateTime result;
    result.value_ = pk::addMilliseconds(value_, milliseconds, kMaxDateTimeYear);
    return result;
}

// Works on tick counts because packed values have gaps: 20240301000000000 and 20240229235959999
// are 1 ms apart, though the integers differ by 71764040001.
long long DateTime::sub(const DateTime& other) const {
    return tickCount() - other.tickCount();
}

// dayNumber counts from 1 March of year 0, so 1 January gives -60 + 60 = 0 and 1 March gives 60.
long long DateTime::countOfDay() const {
    // 31 days of January and 29 of February lie before 1 March of year 0.
    return pk::dayNumber(value_) + 60;
}

// 1 January of year 0 at 00:00:01 gives 1000, and a day later it gives 86401000.
long long DateTime::tickCount() const {
    return countOfDay() * pk::kDayMs + pk::millisecondsOfDay(value_);
}

}  // namespace kx
