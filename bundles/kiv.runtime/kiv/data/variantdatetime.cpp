// The calendar values' constructors from variants.

#include "kiv/base/datetime.h"
#include "kiv/data/variant.h"

namespace kiv {

Date::Date(const data::Variant& v) : value_(v.toInt32()) {}

Time::Time(const data::Variant& v) : value_(0) {
    const int packed = v.toInt32();
    // The negation runs in uint32_t because negating INT32_MIN as an int would overflow; a packed
    // -5 is stored as 5.
    value_ = packed < 0 ? static_cast<int32_t>(0u - static_cast<uint32_t>(packed)) : packed;
}

DateTime::DateTime(const data::Variant& v) : value_(v.toInt64()) {}

}  // namespace kiv
