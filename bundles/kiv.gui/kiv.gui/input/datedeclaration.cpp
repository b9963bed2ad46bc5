// The date and time editors and the calendar: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/calendarimpl.h"
#include "kiv.gui/input/dateeditimpls.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

namespace {

// "MaximumDate", "MinimumDate".
template <class I>
kit::InterfaceBuilder<I>& declareDateRange(kit::InterfaceBuilder<I>& rows) {
    return rows
        .template property<&I::maximumDate, &I::setMaximumDate>("MaximumDate", ")o", "!o",
                                                                {"_maxDate"})
        .template property<&I::minimumDate, &I::setMinimumDate>("MinimumDate", ")o", "!o",
                                                                {"_minDate"});
}

}  // namespace

// Registers the interfaces of both editors and the calendar, each with IWidget's id as the second
// argument. The classes that implement them are declared by the functions further down.
void declareDateInterfaces(kit::BundleBuilder& bundle) {
    using D = IDateEdit;
    // The builder needs a name: declareDateRange takes a non-const reference, which a temporary
    // could not bind to.
    auto date = bundle.interface<IDateEdit>(D::kInterfaceId, IWidget::kInterfaceId);
    // The two range rows are entered first, then the interface's own. The reserved procedures are
    // given no signature, not even the empty one that showToday has.
    declareDateRange(date)
        .property<&D::date, &D::setDate>("Date", ")o", "!o", {"_date"})
        .property<&D::timeSpec, &D::setTimeSpec>("TimeSpec", ")l", "!l", {"_timeSpec"})
        .procedure<&D::reserved1265>("reserved1265")
        .procedure<&D::reserved1266>("reserved1266");

    using T = IDateTimeEdit;
    auto dateTime = bundle.interface<IDateTimeEdit>(T::kInterfaceId, IWidget::kInterfaceId);
    // The time limits come right after the date limits and before the value itself, which is split
    // into Date and Time rows.
    declareDateRange(dateTime)
        .property<&T::maximumTime, &T::setMaximumTime>("MaximumTime", ")o", "!o", {"_maxTime"})
        .property<&T::minimumTime, &T::setMinimumTime>("MinimumTime", ")o", "!o", {"_minTime"})
        .property<&T::date, &T::setDate>("Date", ")o", "!o", {"_date"})
        .property<&T::time, &T::setTime>("Time", ")o", "!o", {"_time"})
        .property<&T::timeSpec, &T::setTimeSpec>("TimeSpec", ")l", "!l", {"_timeSpec"})
        .procedure<&T::reserved78>("reserved78")
        .procedure<&T::reserved79>("reserved79");

    using C = ICalendar;
    auto calendar = bundle.interface<ICalendar>(C::kInterfaceId, IWidget::kInterfaceId);
    // GridVisible and NavigationBarVisible share the key "_visible", so the key alone does not
    // tell them apart. The name "selectedDate" starts with a small letter, unlike the other
    // properties here, and has to be spelled so by callers that look it up by name.
    declareDateRange(calendar)
        .property<&C::selectedDate, &C::setSelectedDate>("selectedDate", ")o", "!o",
                                                         {"_selectedDate"})
        .property<&C::isDateEditEnabled, &C::setDateEditEnabled>("DateEditEnabled", ")7", "!7",
                                                                 {"_editEnabled"})
        .property<&C::isGridVisible, &C::setGridVisible>("GridVisible", ")7", "!7", {"_visible"})
        .property<&C::isNavigationBarVisible, &C::setNavigationBarVisible>("NavigationBarVisible",
                                                                           ")7", "!7", {"_visible"})
        .procedure<&C::setCurrentPage>("setCurrentPage", "!l !l")
        .procedure<&C::showNextMonth>("showNextMonth", "")
        .procedure<&C::showNextYear>("showNextYear", "")
        .procedure<&C::showPreviousMonth>("showPreviousMonth", "")
        .procedure<&C::showPreviousYear>("showPreviousYear", "")
        .procedure<&C::showSelectedDate>("showSelectedDate", "")
        .procedure<&C::showToday>("showToday", "");
}

// Ties the class name to its implementation and interface; the signals are then added to the
// component that this returns.
void declareDateEditClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<DateEditImpl, IDateEdit>(bundle, "kiv.gui.DateEdit");
    declareSignals(component, {kDateChangedSignal});
}

void declareDateTimeEditClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<DateTimeEditImpl, IDateTimeEdit>(bundle, "kiv.gui.DateTimeEdit");
    // The value has a date and a time, so this editor declares a date-time signal where the date
    // editor declares a date one.
    declareSignals(component, {kDateTimeChangedSignal});
}

void declareCalendarClass(kit::BundleBuilder& bundle) {
    auto component = declareWidgetComponent<CalendarImpl, ICalendar>(bundle, "kiv.gui.Calendar");
    // The calendar has four signals, as selecting, clicking, activating and turning the page are
    // reported apart.
    declareSignals(component, {kCalendarSelectionSignal, kCalendarClickedSignal,
                               kCalendarActivatedSignal, kCalendarPageSignal});
}

}  // namespace kiv::gui
