/*
 * Converts between the component's Date and DateTime values and the Qt dates shown by the two edit
 * widgets. Getters turn the widget's "no date" state into a default-constructed value, and setters
 * pass on only what Qt accepts as valid.
 */
#include "kiv.grid3/widget/dbdateeditimpls.h"

namespace kiv::grid3 {

DBDateEditImpl::DBDateEditImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBDateEditImpl::~DBDateEditImpl() = default;

RESULT DBDateEditImpl::date(Date& out) {
    return withUi([&](UiDbDateEdit& ui) {
        const QDate shown = ui.date();
        // The widget still holds some QDate while it shows none, so the flag decides, not the
        // date.
        out = ui.showsNoDate() ? Date() : Date(shown.year(), shown.month(), shown.day());
    });
}

RESULT DBDateEditImpl::setDate(const Date& date) {
    return withUi([&](UiDbDateEdit& ui) {
        const QDate next(date.year(), date.month(), date.day());
        // 2023-02-30 makes an invalid QDate, so the shown date stays.
        if (next.isValid()) ui.setDate(next);
    });
}

DBDateTimeEditImpl::DBDateTimeEditImpl(MetaObject* meta, IComponent* parent) {
    runtimeData().create(meta, this, parent, true);
    create(nullptr);
}

DBDateTimeEditImpl::~DBDateTimeEditImpl() = default;

RESULT DBDateTimeEditImpl::dateTime(DateTime& out) {
    return withUi([&](UiDbDateTimeEdit& ui) {
        const QDateTime shown = ui.dateTime();
        const QDate day = shown.date();
        const QTime time = shown.time();
        // Asked before the parts are used, as in date().
        if (ui.showsNoDate()) {
            out = DateTime();
            return;
        }
        out = DateTime(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                       time.second(), time.msec());
    });
}

RESULT DBDateTimeEditImpl::setDateTime(const DateTime& dateTime) {
    return withUi([&](UiDbDateTimeEdit& ui) {
        const QDateTime next(
            QDate(dateTime.year(), dateTime.month(), dateTime.day()),
            QTime(dateTime.hour(), dateTime.minute(), dateTime.second(), dateTime.millisecond()));
        // An invalid day, such as month 13, leaves the shown value untouched.
        if (next.isValid()) ui.setDateTime(next);
    });
}

}  // namespace kiv::grid3
