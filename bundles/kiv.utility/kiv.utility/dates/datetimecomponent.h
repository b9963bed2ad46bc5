#pragma once
// "kiv.utility.QDateTime": one local date and time, the current one when made. Its `owner`
// gives the address of the value, through which another component of its class reads it.

#include <QDateTime>

#include "kiv.utility/interfaces.h"

namespace kiv::utility {

class QDateTimeImpl : public IQDateTime {
public:
    QDateTimeImpl();
    ~QDateTimeImpl() override;

    uint64_t owner() const override;
    bool isReady() override;

    RESULT setDateTime(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) override;
    RESULT addDays(int days) override;
    RESULT addMSecs(long long milliseconds) override;
    RESULT addMonths(int months) override;
    RESULT addSecs(int seconds) override;
    RESULT addYears(int years) override;
    RESULT daysTo(IComponent* other, int& days) override;
    RESULT msecsTo(IComponent* other, long long& milliseconds) override;
    RESULT secsTo(IComponent* other, int& seconds) override;

private:
    // The value of another date-time component, or null.
    static const QDateTime* valueOf(IComponent* other);

    QDateTime value_;
};

}  // namespace kiv::utility
