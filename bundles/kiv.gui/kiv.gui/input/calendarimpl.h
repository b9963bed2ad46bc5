/*
 * Declares the calendar component, which adds selection, paging and display switches to the date
 * range it inherits.
 */
#pragma once
// CalendarImpl ("kiv.gui.Calendar"): the calendar component over a UiCalendarWidget, made at
// construction.

#include "kiv.gui/input/daterange.h"
#include "kiv.gui/input/icalendar.h"
#include "kiv.gui/input/uicalendarwidget.h"

namespace kiv {
class MetaObject;
}

namespace kiv::gui {

// The minimum and maximum date come from DateRange, along with withDate, which setSelectedDate
// uses to turn a packed number into a QDate.
class CalendarImpl : public DateRange<ICalendar, UiCalendarWidget> {
public:
    CalendarImpl(MetaObject* meta, IComponent* parent);

    RESULT setSelectedDate(unsigned long long packed) override;
    RESULT selectedDate(unsigned long long& out) override;
    // Whether the user may type a date while the calendar has focus; setSelectedDate works either
    // way.
    RESULT setDateEditEnabled(bool enabled) override;
    RESULT isDateEditEnabled(bool& out) override;
    RESULT setGridVisible(bool visible) override;
    RESULT isGridVisible(bool& out) override;
    RESULT setNavigationBarVisible(bool visible) override;
    RESULT isNavigationBarVisible(bool& out) override;
    RESULT setCurrentPage(int year, int month) override;
    RESULT showNextMonth() override;
    RESULT showNextYear() override;
    RESULT showPreviousMonth() override;
    RESULT showPreviousYear() override;
    RESULT showSelectedDate() override;
    RESULT showToday() override;
};

}  // namespace kiv::gui
