#include "kiv.utility/dates/datetimecomponent.h"

namespace kiv::utility {

QDateTimeImpl::QDateTimeImpl() : value_(QDateTime::currentDateTime()) {}

QDateTimeImpl::~QDateTimeImpl() {
    runtimeData().release();
}

uint64_t QDateTimeImpl::owner() const {
    return reinterpret_cast<uint64_t>(&value_);
}

bool QDateTimeImpl::isReady() {
    return value_.isValid();
}

const QDateTime* QDateTimeImpl::valueOf(IComponent* other) {
    // The value is read through the class itself, never from the number `owner` gives.
    auto* component = dynamic_cast<QDateTimeImpl*>(IQDateTime::cast(other));
    return component != nullptr ? &component->value_ : nullptr;
}

RESULT QDateTimeImpl::setDateTime(int year, int month, int day, int hour, int minute, int second,
                                  int millisecond) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (!date.isValid() || !time.isValid()) return RESULT_NONE;
    value_.setDate(date);
    value_.setTime(time);
    return RESULT_OK;
}

RESULT QDateTimeImpl::addDays(int days) {
    value_ = value_.addDays(days);
    return RESULT_OK;
}

RESULT QDateTimeImpl::addMSecs(long long milliseconds) {
    value_ = value_.addMSecs(milliseconds);
    return RESULT_OK;
}

RESULT QDateTimeImpl::addMonths(int months) {
    value_ = value_.addMonths(months);
    return RESULT_OK;
}

RESULT QDateTimeImpl::addSecs(int seconds) {
    value_ = value_.addSecs(seconds);
    return RESULT_OK;
}

RESULT QDateTimeImpl::addYears(int years) {
    value_ = value_.addYears(years);
    return RESULT_OK;
}

RESULT QDateTimeImpl::daysTo(IComponent* other, int& days) {
    const QDateTime* to = valueOf(other);
    if (to == nullptr) return RESULT_NONE;
    days = static_cast<int>(value_.daysTo(*to));
    return RESULT_OK;
}

RESULT QDateTimeImpl::msecsTo(IComponent* other, long long& milliseconds) {
    const QDateTime* to = valueOf(other);
    if (to == nullptr) return RESULT_NONE;
    milliseconds = value_.msecsTo(*to);
    return RESULT_OK;
}

RESULT QDateTimeImpl::secsTo(IComponent* other, int& seconds) {
    const QDateTime* to = valueOf(other);
    if (to == nullptr) return RESULT_NONE;
    seconds = static_cast<int>(value_.secsTo(*to));
    return RESULT_OK;
}

}  // namespace kiv::utility
