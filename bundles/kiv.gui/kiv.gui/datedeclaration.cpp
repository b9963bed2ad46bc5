// The date and time editors: properties in the order names are compared.

#include "kiv.gui/bundle.h"
#include "kiv.gui/dateeditimpls.h"
#include "kiv.gui/widgetdeclaration.h"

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

void declareDateInterfaces(kit::BundleBuilder& bundle) {
    using D = IDateEdit;
    auto date = bundle.interface<IDateEdit>(D::kInterfaceId, IWidget::kInterfaceId);
    // The helper returns the same builder, so the chain goes on with the rows that belong to this
    // interface alone.
    declareDateRange(date)
        .property<&D::date, &D::setDate>("Date", ")o", "!o", {"_date"})
        .property<&D::timeSpec, &D::setTimeSpec>("TimeSpec", ")l", "!l", {"_timeSpec"});

    using T = IDateTimeEdit;
    auto dateTime = bundle.interface<IDateTimeEdit>(T::kInterfaceId, IWidget::kInterfaceId);
    // The date-time editor has seven properties: the two shared range dates, two range times, the
    // date, the time and the time specification.
    declareDateRange(dateTime)
        .property<&T::maximumTime, &T::setMaximumTime>("MaximumTime", ")o", "!o", {"_maxTime"})
        .property<&T::minimumTime, &T::setMinimumTime>("MinimumTime", ")o", "!o", {"_minTime"})
        .property<&T::date, &T::setDate>("Date", ")o", "!o", {"_date"})
        .property<&T::time, &T::setTime>("Time", ")o", "!o", {"_time"})
        .property<&T::timeSpec, &T::setTimeSpec>("TimeSpec", ")l", "!l", {"_timeSpec"});
}

void declareDateEditClass(kit::BundleBuilder& bundle) {
    // The implementation must derive from the interface named beside it, as DateEditImpl does
    // through DateComponent.
    auto component = declareWidgetComponent<DateEditImpl, IDateEdit>(bundle, "kiv.gui.DateEdit");
    declareSignals(component, {kDateChangedSignal});
}

void declareDateTimeEditClass(kit::BundleBuilder& bundle) {
    auto component =
        declareWidgetComponent<DateTimeEditImpl, IDateTimeEdit>(bundle, "kiv.gui.DateTimeEdit");
    // The signal belongs to the component class, not to the interface declared above.
    declareSignals(component, {kDateTimeChangedSignal});
}

}  // namespace kiv::gui
