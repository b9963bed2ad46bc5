#include "kiv/base/datetime.h"

#include "kivcommon/packeddatetime.h"
#include "platform/clock.h"

namespace kiv {

namespace pk = kivcommon::packed;

namespace {

// A date-time's date must still fit a Date.
constexpr int kMaxYear = pk::kMaxDateYear;

}  // namespace

// ---- Date

Date::Date(int year, int month, int day) {
    set(year, month, day);
}

Date::Date(const DateTime& dateTime) : value_(static_cast<int32_t>(pk::dateOf(dateTime.value()))) {}

Date Date::current() {
    const platform::LocalTime now = platform::localNow();
    return Date(static_cast<int>(pk::packDate(now.year, now.month, now.day)));
}

int Date::year(int packed) {
    return packed / 10000;
}
int Date::month(int packed) {
    return pk::field(packed, 100, 100);
}
int Date::day(int packed) {
    return pk::field(packed, 1, 100);
}

bool Date::set(int year, int month, int day) {
    if (!pk::dateFieldsOk(year, month, day, kMaxYear)) return false;
    value_ = static_cast<int32_t>(pk::packDate(year, month, day));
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

Time::Time(int packed) : value_(pk::timeFromInt(packed)) {}

Time::Time(int hour, int minute, int second, int millisecond) {
    set(hour, minute, second, millisecond);
}

Time::Time(const DateTime& dateTime) : value_(static_cast<int32_t>(pk::timeOf(dateTime.value()))) {}

Time Time::current() {
    const platform::LocalTime now = platform::localNow();
    return Time(static_cast<int>(pk::packTime(now.hour, now.minute, now.second, now.millisecond)));
}

// Raw negative values give negative groups.
int Time::hour(int t) {
    return pk::signedField(t, pk::kHourUnit, 100);
}
int Time::minute(int t) {
    return pk::signedField(t, pk::kMinuteUnit, 100);
}
int Time::second(int t) {
    return pk::signedField(t, pk::kSecondUnit, 100);
}
int Time::millisecond(int t) {
    return pk::signedField(t, 1, 1000);
}

bool Time::set(int hour, int minute, int second, int millisecond) {
    if (!pk::timeFieldsOk(hour, minute, second, millisecond)) return false;
    value_ = static_cast<int32_t>(pk::packTime(hour, minute, second, millisecond));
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

DateTime::DateTime(int64_t v) : value_(pk::fromSecondsPrecision(v)) {}

DateTime::DateTime(const Date& date, const Time& time)
    : value_(pk::joinDateTime(date.value(), time.value())) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    set(year, month, day, hour, minute, second, millisecond);
}

DateTime DateTime::current() {
    const platform::LocalTime n = platform::localNow();
    DateTime result;
    result.value_ =
        pk::packDateTime(n.year, n.month, n.day, n.hour, n.minute, n.second, n.millisecond);
    return result;
}

int DateTime::year(int64_t v) {
    return static_cast<int>(v / pk::kYearUnit);
}
int DateTime::month(int64_t v) {
    return pk::field(v, pk::kMonthUnit, 100);
}
int DateTime::day(int64_t v) {
    return pk::field(v, pk::kDateUnit, 100);
}
int DateTime::hour(int64_t v) {
    return pk::field(v, pk::kHourUnit, 100);
}
int DateTime::minute(int64_t v) {
    return pk::field(v, pk::kMinuteUnit, 100);
}
int DateTime::second(int64_t v) {
    return pk::field(v, pk::kSecondUnit, 100);
}
int DateTime::millisecond(int64_t v) {
    return pk::field(v, 1, 1000);
}

bool DateTime::set(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    if (!pk::dateFieldsOk(year, month, day, kMaxYear) ||
        !pk::timeFieldsOk(hour, minute, second, millisecond)) {
        return false;
    }
    value_ = pk::packDateTime(year, month, day, hour, minute, second, millisecond);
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
    return pk::dayNumber(value_);
}

int64_t DateTime::tickCount() const {
    return countOfDay() * pk::kDayMs + pk::millisecondsOfDay(value_);
}

int64_t DateTime::sub(const DateTime& other) const {
    return tickCount() - other.tickCount();
}

DateTime DateTime::add(int64_t milliseconds) const {
    DateTime result;
    result.value_ = pk::addMilliseconds(value_, milliseconds, kMaxYear);
    return result;
}

}  // namespace kiv
