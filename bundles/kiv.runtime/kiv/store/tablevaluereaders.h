#pragma once
// Conversions of a table's raw cell values and attribute values into the out types of the
// typed access operations.

#include <cstdint>
#include <string>
#include <type_traits>

#include "kiv/data/numberconversion.h"
#include "kiv/data/variant.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/metadefine.h"

namespace kiv {

namespace tablevalues {

using numbers::Number;
using numbers::numberAs;

// The raw value of the value types 0 to 10 and 20 to 22 (as their packed integers) as a number;
// false for the others.
bool numberOf(type::DATA_TYPE kind, const data::Variant::Value& value, Number& out);

inline type::DATA_TYPE kindOf(const void* real) {
    return static_cast<const BMetaDefine::Field*>(real)->valueType();
}

// What a cell without value reads as: the field's default when it is of the field's type,
// none otherwise.
inline data::Variant::Value defaultOf(const BFieldDefine& define) {
    const data::Variant& value = define.defaultValue();
    return value.type() == define.type() ? value.const_value() : data::Variant::Value{};
}

inline const data::Variant::Value& rawOf(const void* value) {
    return *static_cast<const data::Variant::Value*>(value);
}

// Cell readers: the raw value (or the field's default) as the described value type.
template <typename T>
bool readNumber(const BFieldDefine&, const void* real, const void* value, uint8_t,
                const std::string&, void* out) {
    Number n;
    if (!numberOf(kindOf(real), rawOf(value), n)) return false;
    *static_cast<T*>(out) = numberAs<T>(n);
    return true;
}

// Dates, times and date-times through a variant of the value type.
template <typename T>
bool readCalendar(const BFieldDefine&, const void* real, const void* value, uint8_t,
                  const std::string&, void* out) {
    data::Variant held;
    held.attach(kindOf(real), rawOf(value));
    const bool ok = held.get(*static_cast<T*>(out));
    held.detach();
    return ok;
}

bool readNarrowText(const BFieldDefine&, const void* real, const void* value, uint8_t,
                    const std::string&, void* out);
bool readWideText(const BFieldDefine&, const void* real, const void* value, uint8_t,
                  const std::string&, void* out);
bool readBytes(const BFieldDefine&, const void* real, const void* value, uint8_t,
               const std::string&, void* out);
bool readRecord(const BFieldDefine&, const void* real, const void* value, uint8_t,
                const std::string&, void* out);
bool readTable(const BFieldDefine&, const void* real, const void* value, uint8_t,
               const std::string&, void* out);
bool readField(const BFieldDefine& define, const void* real, const void* value, uint8_t status,
               const std::string& id, void* out);
// An object field's text as the id of an object of its bound table.
bool readObject(const BFieldDefine& define, const void* real, const void* value, uint8_t status,
                const std::string& id, void* out);
// The object an object field names, when its bound table holds it now; the field's own value
// type must be a text.
bool readExistingObject(const BFieldDefine& define, const void* real, const void* value,
                        uint8_t status, const std::string& id, void* out);

// Held-value readers: a value kept whole (an attribute's, a free tree node's) as the out type.
template <typename T>
bool heldAs(const data::Variant& held, void* out) {
    return held.get(*static_cast<T*>(out));
}
bool heldAsByte(const data::Variant& held, void* out);
bool heldAsNarrowText(const data::Variant& held, void* out);
bool heldAsWideText(const data::Variant& held, void* out);
bool heldAsBytes(const data::Variant& held, void* out);
bool heldAsRecord(const data::Variant& held, void* out);

// Attribute readers: the attribute's value as the out type.
template <typename T>
bool attributeAs(const BFieldDefine& define, void* out) {
    return heldAs<T>(define.defaultValue(), out);
}
inline bool attributeAsByte(const BFieldDefine& define, void* out) {
    return heldAsByte(define.defaultValue(), out);
}
inline bool attributeAsNarrowText(const BFieldDefine& define, void* out) {
    return heldAsNarrowText(define.defaultValue(), out);
}
inline bool attributeAsWideText(const BFieldDefine& define, void* out) {
    return heldAsWideText(define.defaultValue(), out);
}
inline bool attributeAsBytes(const BFieldDefine& define, void* out) {
    return heldAsBytes(define.defaultValue(), out);
}
inline bool attributeAsRecord(const BFieldDefine& define, void* out) {
    return heldAsRecord(define.defaultValue(), out);
}
bool attributeAsField(const BFieldDefine& define, void* out);

}  // namespace tablevalues
}  // namespace kiv
