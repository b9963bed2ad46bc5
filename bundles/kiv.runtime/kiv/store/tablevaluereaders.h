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

// Attribute readers: the attribute's value as the out type.
template <typename T>
bool attributeAs(const BFieldDefine& define, void* out) {
    return define.defaultValue().get(*static_cast<T*>(out));
}
bool attributeAsByte(const BFieldDefine& define, void* out);
bool attributeAsNarrowText(const BFieldDefine& define, void* out);
bool attributeAsWideText(const BFieldDefine& define, void* out);
bool attributeAsBytes(const BFieldDefine& define, void* out);
bool attributeAsRecord(const BFieldDefine& define, void* out);
bool attributeAsField(const BFieldDefine& define, void* out);

}  // namespace tablevalues
}  // namespace kiv
