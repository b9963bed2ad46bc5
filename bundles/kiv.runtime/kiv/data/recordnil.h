#pragma once
// The nil record and the nil variant as the record and variant code check against them on
// every call: asked of the library's exported entries once, then read directly.

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::data {

inline Record* nilRecordHere() {
    static Record* const nil = &Record::nil();
    return nil;
}

inline bool liveRecord(const Record* record) {
    return record != nilRecordHere();
}

inline const Variant* nilVariantHere() {
    static const Variant* const nil = &Variant::nil();
    return nil;
}

inline bool liveVariant(const Variant* variant) {
    return variant != nilVariantHere();
}

}  // namespace kiv::data
