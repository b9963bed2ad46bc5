#pragma once
// A value handed to a table write: its data type and a raw value slot that points at (does not
// own) what a text or object argument holds.

#include <string>
#include <type_traits>

#include "kiv/base/datetime.h"
#include "kiv/data/valuekinds.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"

namespace kiv::tablevalues {

struct Argument {
    type::DATA_TYPE kind = type::TYPE_UNKNOW;
    data::Variant::Value raw{};
};

// What the value slot holds for an argument: a number itself, the packed calendar value, or a
// pointer to the text or object.
template <class T>
std::enable_if_t<std::is_arithmetic_v<T>, T> slotOf(T v) {
    return v;
}
inline int slotOf(const Date& v) {
    return v.value();
}
inline int slotOf(const Time& v) {
    return v.value();
}
inline long long slotOf(const DateTime& v) {
    return v.value();
}
template <class T>
std::enable_if_t<!std::is_arithmetic_v<T>, T*> slotOf(const T& v) {
    return const_cast<T*>(&v);
}

#define KIV_TABLE_ARGUMENT(T, KIND, MEMBER)       \
    inline Argument argumentOf(ValueParam<T> v) { \
        Argument a;                               \
        a.kind = type::KIND;                      \
        a.raw.MEMBER = slotOf(v);                 \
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
