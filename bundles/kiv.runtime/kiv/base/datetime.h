#pragma once
// Calendar values packed as decimal digit groups in one integer: Date yyyymmdd, Time hhmmssmmm,
// DateTime yyyymmddhhmmssmmm. A negative year negates every digit group.

#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Variant;
}

class DateTime;

// A calendar date, year·10000 + month·100 + day.
class KIV_API Date {
public:
    Date() = default;
    explicit Date(int packed) : value_(packed) {}
    Date(int year, int month, int day);
    explicit Date(const DateTime& dateTime);
    // The variant's value as a 32-bit integer, unchecked (defined with the variant sources).
    explicit Date(const data::Variant& v);

    static Date current();

    int year() const { return year(value_); }
    int month() const { return month(value_); }
    int day() const { return day(value_); }
    static int year(int packed);
    static int month(int packed);
    static int day(int packed);

    bool set(int year, int month, int day);
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);

    int value() const { return value_; }

    bool operator==(const Date& o) const { return value_ == o.value_; }
    bool operator!=(const Date& o) const { return value_ != o.value_; }
    bool operator<(const Date& o) const { return value_ < o.value_; }
    bool operator<=(const Date& o) const { return value_ <= o.value_; }
    bool operator>(const Date& o) const { return value_ > o.value_; }
    bool operator>=(const Date& o) const { return value_ >= o.value_; }

private:
    int32_t value_ = 101;
};

// A time of day, hour·10^7 + minute·10^5 + second·1000 + millisecond; never negative.
class KIV_API Time {
public:
    Time() = default;
    explicit Time(int packed);
    Time(int hour, int minute, int second, int millisecond);
    explicit Time(const DateTime& dateTime);
    // The absolute value of the variant's 32-bit integer (defined with the variant sources).
    explicit Time(const data::Variant& v);

    static Time current();

    int hour() const { return hour(value_); }
    int minute() const { return minute(value_); }
    int second() const { return second(value_); }
    int millisecond() const { return millisecond(value_); }
    static int hour(int packed);
    static int minute(int packed);
    static int second(int packed);
    static int millisecond(int packed);

    bool set(int hour, int minute, int second, int millisecond);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setMilliSecond(int millisecond);

    int value() const { return value_; }

    bool operator==(const Time& o) const { return value_ == o.value_; }
    bool operator!=(const Time& o) const { return value_ != o.value_; }
    bool operator<(const Time& o) const { return value_ < o.value_; }
    bool operator<=(const Time& o) const { return value_ <= o.value_; }
    bool operator>(const Time& o) const { return value_ > o.value_; }
    bool operator>=(const Time& o) const { return value_ >= o.value_; }

private:
    int32_t value_ = 0;
};

// A date and a time of day, date·10^9 + time.
class KIV_API DateTime {
public:
    DateTime() = default;
    // Values within ±100 999 999 999 are taken as seconds-precision packings (×1000).
    explicit DateTime(int64_t v);
    DateTime(const Date& date, const Time& time);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);
    // The variant's value as a 64-bit integer, unchecked (defined with the variant sources).
    explicit DateTime(const data::Variant& v);

    static DateTime current();

    Date date() const { return Date(*this); }
    Time time() const { return Time(*this); }

    int year() const { return year(value_); }
    int month() const { return month(value_); }
    int day() const { return day(value_); }
    int hour() const { return hour(value_); }
    int minute() const { return minute(value_); }
    int second() const { return second(value_); }
    int millisecond() const { return millisecond(value_); }
    static int year(int64_t packed);
    static int month(int64_t packed);
    static int day(int64_t packed);
    static int hour(int64_t packed);
    static int minute(int64_t packed);
    static int second(int64_t packed);
    static int millisecond(int64_t packed);

    bool set(int year, int month, int day, int hour, int minute, int second, int millisecond);
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setMilliSecond(int millisecond);

    int64_t value() const { return value_; }

    bool operator==(const DateTime& o) const { return value_ == o.value_; }
    bool operator!=(const DateTime& o) const { return value_ != o.value_; }
    bool operator<(const DateTime& o) const { return value_ < o.value_; }
    bool operator<=(const DateTime& o) const { return value_ <= o.value_; }
    bool operator>(const DateTime& o) const { return value_ > o.value_; }
    bool operator>=(const DateTime& o) const { return value_ >= o.value_; }

    // This value minus other, in milliseconds through the calendar.
    int64_t sub(const DateTime& other) const;
    // A new value moved by the given milliseconds (positive or negative).
    DateTime add(int64_t milliseconds) const;
    // Days since 0000-03-01 of the proleptic Gregorian calendar.
    int64_t countOfDay() const;
    // countOfDay() in milliseconds plus the milliseconds of the time of day.
    int64_t tickCount() const;

private:
    int64_t value_ = 101000000000LL;
};

}  // namespace kiv
