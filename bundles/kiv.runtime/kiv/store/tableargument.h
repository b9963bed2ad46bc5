#pragma once
// A value handed to a table write: its data type and a raw value slot that points at (does not
// own) what a text or object argument holds.

#include <string>

#include "kiv/data/valuekinds.h"
#include "kiv/data/valueslot.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"

namespace kiv::tablevalues {

struct Argument {
    type::DATA_TYPE kind = type::TYPE_UNKNOW;
    data::Variant::Value raw{};
};

#define KIV_TABLE_ARGUMENT(T, KIND, MEMBER)       \
    inline Argument argumentOf(ValueParam<T> v) { \
        Argument a;                               \
        a.kind = type::KIND;                      \
        a.raw.MEMBER = borrowedSlot(v);           \
        return a;                                 \
    }
KIV_NUMBER_KINDS(KIV_TABLE_ARGUMENT)
KIV_CALENDAR_KINDS(KIV_TABLE_ARGUMENT)
KIV_TEXT_KINDS(KIV_TABLE_ARGUMENT)
KIV_TABLE_ARGUMENT(ByteArray, TYPE_BYTEARRAY, bytes)
KIV_TABLE_ARGUMENT(data::Record, TYPE_RECORD, record)
#undef KIV_TABLE_ARGUMENT

// A table without data shares nothing.
inline Argument argumentOf(const BTable& v) {
    Argument a;
    a.kind = type::TYPE_TABLE;
    if (v.hasData() && !v.isNil()) a.raw.table = const_cast<BTable*>(&v);
    return a;
}

// Writes a table attribute from the argument, as setAttribute does with a variant of it.
bool writeAttribute(BTable& table, const std::wstring& name, const Argument& argument);

}  // namespace kiv::tablevalues
