/*
 * Sends the edited date, or date and time, as one framework signal per change. Both slots stay
 * silent while no binder is attached, so changes made before binding are not reported.
 */
#include "kiv.gui/input/uidateedits.h"

#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetevents.h"

namespace kiv::gui {

void UiDateEdit::connectOwnSignals() {
    connect(this, SIGNAL(dateChanged(const QDate&)), this, SLOT(onDateChange(const QDate&)));
}

void UiDateEdit::onDateChange(const QDate& date) {
    if (binder() == nullptr) return;
    int32_t year = date.year();
    int32_t month = date.month();
    int32_t day = date.day();
    sendSignal(boundComponent(*this), kDateChangedSignal, year, month, day);
}

void UiDateTimeEdit::connectOwnSignals() {
    connect(this, SIGNAL(dateTimeChanged(const QDateTime&)), this,
            SLOT(onDateTimeChanged(const QDateTime&)));
}

void UiDateTimeEdit::onDateTimeChanged(const QDateTime& dateTime) {
    if (binder() == nullptr) return;
    // A time before the epoch is negative and wraps: -1 is sent as 2^64 - 1, and a cast back to a
    // signed 64-bit value restores it.
    uint64_t milliseconds = static_cast<uint64_t>(dateTime.toMSecsSinceEpoch());
    sendSignal(boundComponent(*this), kDateTimeChangedSignal, milliseconds);
}

}  // namespace kiv::gui
