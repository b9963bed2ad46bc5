#pragma once
// Test support for the table store: packed date, time and date-time values.

#include "kiv/data/variant.h"

namespace kivtest {

// A variant of the kind holding the packed value as it stands (no scaling, no checks).
inline kiv::data::Variant packed(kiv::type::DATA_TYPE kind, long long v) {
    kiv::data::Variant out(kind, false);
    if (kind == kiv::type::TYPE_DATETIME) {
        out.value().i64 = v;
    } else {
        out.value().i32 = static_cast<int>(v);
    }
    return out;
}

}  // namespace kivtest
