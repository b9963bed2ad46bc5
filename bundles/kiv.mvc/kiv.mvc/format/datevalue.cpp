/*
 * Turns an int32 or packed date value into a QDate, writing the result only after it proved valid.
 */
#include "kiv.mvc/format/datevalue.h"

#include "kiv/base/datetime.h"

namespace kiv::mvc {

bool readDateValue(const data::Variant& value, QDate& out) {
    QDate date;
    if (value.type() == type::TYPE_INT32) {
        date = QDate::fromJulianDay(value.const_value().i32);
    } else if (value.type() == type::TYPE_DATE) {
        const Date packed(value.const_value().i32);
        date = QDate(packed.year(), packed.month(), packed.day());
    }
    // A value of another type leaves the date default-built, which is invalid too.
    if (!date.isValid()) return false;
    out = date;
    return true;
}

}  // namespace kiv::mvc
