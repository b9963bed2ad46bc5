#pragma once
// kiv::gui::ICalendar ("kiv.gui.ICalendar"): a month calendar over packed decimal dates
// (yyyymmdd); a number that names no valid date answers 0 and changes nothing.

#include "kiv.gui/input/idateedits.h"

namespace kiv::gui {

class ICalendar : public IWidget {
public:
    KIV_INTERFACE(ICalendar, "kiv.gui.ICalendar")
    KIV_GUI_DATE_RANGE_OPERATIONS
    virtual RESULT setSelectedDate(unsigned long long date) = 0;
    virtual RESULT selectedDate(unsigned long long& out) = 0;
    virtual RESULT setDateEditEnabled(bool enabled) = 0;
    virtual RESULT isDateEditEnabled(bool& out) = 0;
    virtual RESULT setGridVisible(bool visible) = 0;
    virtual RESULT isGridVisible(bool& out) = 0;
    virtual RESULT setNavigationBarVisible(bool visible) = 0;
    virtual RESULT isNavigationBarVisible(bool& out) = 0;
    // The month shown; the selection stays.
    virtual RESULT setCurrentPage(int year, int month) = 0;
    virtual RESULT showNextMonth() = 0;
    virtual RESULT showNextYear() = 0;
    virtual RESULT showPreviousMonth() = 0;
    virtual RESULT showPreviousYear() = 0;
    virtual RESULT showSelectedDate() = 0;
    virtual RESULT showToday() = 0;
};

}  // namespace kiv::gui
