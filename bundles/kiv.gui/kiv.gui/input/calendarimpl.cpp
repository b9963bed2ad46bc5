/*
 * Drives the calendar widget for component callers. Dates cross this boundary as packed numbers:
 * withDate unpacks and checks them on the way in, packDate builds them on the way out. Paging and
 * display switches go straight to the widget through withUi. The page shown and the selected date
 * are separate state, so paging does not change the selection.
 */
#include "kiv.gui/input/calendarimpl.h"

namespace kiv::gui {

CalendarImpl::CalendarImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

// RESULT_OK means that the number named a date, not that the calendar kept it: Qt holds the
// selection within the minimum and maximum date.
RESULT CalendarImpl::setSelectedDate(unsigned long long packed) {
    return withDate(packed,
                    [](UiCalendarWidget& ui, const QDate& date) { ui.setSelectedDate(date); });
}

RESULT CalendarImpl::selectedDate(unsigned long long& out) {
    return withUi([&](UiCalendarWidget& ui) { out = packDate(ui.selectedDate()); });
}

RESULT CalendarImpl::setDateEditEnabled(bool enabled) {
    return withUi([&](UiCalendarWidget& ui) { ui.setDateEditEnabled(enabled); });
}

RESULT CalendarImpl::isDateEditEnabled(bool& out) {
    return withUi([&](UiCalendarWidget& ui) { out = ui.isDateEditEnabled(); });
}

RESULT CalendarImpl::setGridVisible(bool visible) {
    return withUi([&](UiCalendarWidget& ui) { ui.setGridVisible(visible); });
}

RESULT CalendarImpl::isGridVisible(bool& out) {
    return withUi([&](UiCalendarWidget& ui) { out = ui.isGridVisible(); });
}

RESULT CalendarImpl::setNavigationBarVisible(bool visible) {
    return withUi([&](UiCalendarWidget& ui) { ui.setNavigationBarVisible(visible); });
}

RESULT CalendarImpl::isNavigationBarVisible(bool& out) {
    return withUi([&](UiCalendarWidget& ui) { out = ui.isNavigationBarVisible(); });
}

// A month outside 1 to 12 answers 0.
RESULT CalendarImpl::setCurrentPage(int year, int month) {
    // The date test also refuses years Qt does not know: year 0 with month 5 passes the month
    // test, but QDate(0, 5, 1) is invalid.
    if (month < 1 || month > 12 || !QDate(year, month, 1).isValid()) return RESULT_NONE;
    return withUi([&](UiCalendarWidget& ui) { ui.setCurrentPage(year, month); });
}

// Counts from the page shown, not from the selected date; from December 2024 it goes to January
// 2025.
RESULT CalendarImpl::showNextMonth() {
    return withUi([](UiCalendarWidget& ui) { ui.showNextMonth(); });
}

RESULT CalendarImpl::showNextYear() {
    return withUi([](UiCalendarWidget& ui) { ui.showNextYear(); });
}

RESULT CalendarImpl::showPreviousMonth() {
    return withUi([](UiCalendarWidget& ui) { ui.showPreviousMonth(); });
}

RESULT CalendarImpl::showPreviousYear() {
    return withUi([](UiCalendarWidget& ui) { ui.showPreviousYear(); });
}

// Brings the page back to the month of the selection after paging away.
RESULT CalendarImpl::showSelectedDate() {
    return withUi([](UiCalendarWidget& ui) { ui.showSelectedDate(); });
}

// Shows the current month without selecting today.
RESULT CalendarImpl::showToday() {
    return withUi([](UiCalendarWidget& ui) { ui.showToday(); });
}

}  // namespace kiv::gui
