#pragma once
// Calendar values packed as decimal digits: 20240229, 235959999, 20240229235959999.

#include "kivcommon/api.h"

namespace kx {

class DateTime;

// A date as year·10000 + month·100 + day; negated as a whole for a year of 0 or less.
class KIV_API Date {
public:
    Date() = default;
    explicit Date(int value) : value_(value) {}
    Date(int year, int month, int day);
    explicit Date(const DateTime& dateTime);

    bool set(int year, int month, int day);
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);

    int year() const { return year(value_); }
    int month() const { return month(value_); }
    int day() const { return day(value_); }
    static int year(int value);
    static int month(int value);
    static int day(int value);

    int value() const { return value_; }
    void reset(int value) { value_ = value; }

    static Date current();
    static int currentValue();

    bool operator==(const Date& o) const { return value_ == o.value_; }
    bool operator!=(const Date& o) const { return value_ != o.value_; }
    bool operator<(const Date& o) const { return value_ < o.value_; }
    bool operator<=(const Date& o) const { return value_ <= o.value_; }
    bool operator>(const Date& o) const { return value_ > o.value_; }
    bool operator>=(const Date& o) const { return value_ >= o.value_; }

private:
    int value_ = 101;
};

// A time of day as hour·10000000 + minute·100000 + second·1000 + millisecond; never negative.
class KIV_API Time {
public:
    Time() = default;
    explicit Time(int value);
    Time(int hour, int minute, int second, int millisecond);
    explicit Time(const DateTime& dateTime);

    bool set(int hour, int minute, int second, int millisecond);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setMilliSecond(int millisecond);

    int hour() const { return hour(value_); }
    int minute() const { return minute(value_); }
    int second() const { return second(value_); }
    int millisecond() const { return millisecond(value_); }
    static int hour(int value);
    static int minute(int value);
    static int second(int value);
    static int millisecond(int value);

    int value() const { return value_; }
    void reset(int value) { value_ = value; }

    static Time current();
    static int currentValue();

    bool operator==(const Time& o) const { return value_ == o.value_; }
    bool operator!=(const Time& o) const { return value_ != o.value_; }
    bool operator<(const Time& o) const { return value_ < o.value_; }
    bool operator<=(const Time& o) const { return value_ <= o.value_; }
    bool operator>(const Time& o) const { return value_ > o.value_; }
    bool operator>=(const Time& o) const { return value_ >= o.value_; }

private:
    int value_ = 0;
};

// A date and time as date value·1000000000 + time value; negated as a whole for a year below 0.
class KIV_API DateTime {
public:
    DateTime() = default;
    // A value of magnitude up to 100999999999 is taken as seconds and multiplied by 1000.
    explicit DateTime(long long value);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond);
    DateTime(const Date& date, const Time& time);

    bool set(int year, int month, int day, int hour, int minute, int second, int millisecond);
    bool setYear(int year);
    bool setMonth(int month);
    bool setDay(int day);
    bool setHour(int hour);
    bool setMinute(int minute);
    bool setSecond(int second);
    bool setMilliSecond(int millisecond);

    int year() const { return year(value_); }
    int month() const { return month(value_); }
    int day() const { return day(value_); }
    int hour() const { return hour(value_); }
    int minute() const { return minute(value_); }
    int second() const { return second(value_); }
    int millisecond() const { return millisecond(value_); }
    static int year(long long value);
    static int month(long long value);
    static int day(long long value);
    static int hour(long long value);
    static int minute(long long value);
    static int second(long long value);
    static int millisecond(long long value);

    Date date() const { return Date(*this); }
    Time time() const { return Time(*this); }

    long long value() const { return value_; }
    void reset(long long value) { value_ = value; }

    static DateTime current();
    static long long currentValue();

    // The date-time that lies the given milliseconds later (earlier when negative).
    DateTime add(long long milliseconds) const;
    // This minus other, in milliseconds.
    long long sub(const DateTime& other) const;
    // Days since 1 January of year 0 (proleptic Gregorian calendar).
    long long countOfDay() const;
    // countOfDay() in milliseconds plus the time of day in milliseconds.
    long long tickCount() const;

    bool operator==(const DateTime& o) const { return value_ == o.value_; }
    bool operator!=(const DateTime& o) const { return value_ != o.value_; }
    bool operator<(const DateTime& o) const { return value_ < o.value_; }
    bool operator<=(const DateTime& o) const { return value_ <= o.value_; }
    bool operator>(const DateTime& o) const { return value_ > o.value_; }
    bool operator>=(const DateTime& o) const { return value_ >= o.value_; }

private:
    long long value_ = 101000000000LL;
};

}  // namespace kx
