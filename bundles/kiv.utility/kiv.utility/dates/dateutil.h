#pragma once
// "kiv.utility.DateUtil": calendar arithmetic with Qt's calendar rules, comparisons by packed
// value, and day counts by the day-number formula.

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

// The day number of a calendar date: March-based years, integer division truncating toward
// zero, so that the difference of two day numbers counts the days between them.
int dayNumber(int year, int month, int day);

class DateUtilImpl : public IDateUtil {
public:
    ~DateUtilImpl() override;

    RESULT addDays(Date date, int days, Date& result) override;
    RESULT addMonths(Date date, int months, Date& result) override;
    RESULT addYears(Date date, int years, Date& result) override;
    RESULT addDays(DateTime value, int days, DateTime& result) override;
    RESULT addMonths(DateTime value, int months, DateTime& result) override;
    RESULT addYears(DateTime value, int years, DateTime& result) override;
    RESULT compare(DateTime a, DateTime b, int& order) override;
    RESULT compare(Date a, Date b, int& order) override;
    RESULT compare(Time a, Time b, int& order) override;
    RESULT daysBetween(Date a, Date b, int& days) override;
};

}  // namespace kiv::utility
