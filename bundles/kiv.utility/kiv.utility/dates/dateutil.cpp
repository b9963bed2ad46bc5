#include "kiv.utility/dates/dateutil.h"

#include <QDate>

namespace kiv::utility {

namespace {

enum class Step { Days, Months, Years };

QDate moved(int year, int month, int day, Step step, int count) {
    const QDate date(year, month, day);
    switch (step) {
        case Step::Days:
            return date.addDays(count);
        case Step::Months:
            return date.addMonths(count);
        case Step::Years:
            return date.addYears(count);
    }
    return date;
}

// A null Qt date gives the fields 0, 0, 0.
Date movedDate(const Date& date, Step step, int count) {
    const QDate result = moved(date.year(), date.month(), date.day(), step, count);
    return Date(result.year(), result.month(), result.day());
}

DateTime movedDateTime(const DateTime& value, Step step, int count) {
    const QDate result = moved(value.year(), value.month(), value.day(), step, count);
    return DateTime(result.year(), result.month(), result.day(), value.hour(), value.minute(),
                    value.second(), value.millisecond());
}

template <class Value>
int order(const Value& a, const Value& b) {
    if (a > b) return 1;
    if (a == b) return 0;
    return -1;
}

}  // namespace

int dayNumber(int year, int month, int day) {
    const int m = (month + 9) % 12;
    const int y = year - m / 10;
    return 365 * y + y / 4 - y / 100 + y / 400 + (306 * m + 5) / 10 + day;
}

DateUtilImpl::~DateUtilImpl() {
    runtimeData().release();
}

RESULT DateUtilImpl::addDays(Date date, int days, Date& result) {
    result = movedDate(date, Step::Days, days);
    return RESULT_OK;
}

RESULT DateUtilImpl::addMonths(Date date, int months, Date& result) {
    result = movedDate(date, Step::Months, months);
    return RESULT_OK;
}

RESULT DateUtilImpl::addYears(Date date, int years, Date& result) {
    result = movedDate(date, Step::Years, years);
    return RESULT_OK;
}

RESULT DateUtilImpl::addDays(DateTime value, int days, DateTime& result) {
    result = movedDateTime(value, Step::Days, days);
    return RESULT_OK;
}

RESULT DateUtilImpl::addMonths(DateTime value, int months, DateTime& result) {
    result = movedDateTime(value, Step::Months, months);
    return RESULT_OK;
}

RESULT DateUtilImpl::addYears(DateTime value, int years, DateTime& result) {
    result = movedDateTime(value, Step::Years, years);
    return RESULT_OK;
}

RESULT DateUtilImpl::compare(DateTime a, DateTime b, int& result) {
    result = order(a, b);
    return RESULT_OK;
}

RESULT DateUtilImpl::compare(Date a, Date b, int& result) {
    result = order(a, b);
    return RESULT_OK;
}

RESULT DateUtilImpl::compare(Time a, Time b, int& result) {
    result = order(a, b);
    return RESULT_OK;
}

RESULT DateUtilImpl::daysBetween(Date a, Date b, int& days) {
    days = dayNumber(a.year(), a.month(), a.day()) - dayNumber(b.year(), b.month(), b.day());
    return RESULT_OK;
}

}  // namespace kiv::utility
