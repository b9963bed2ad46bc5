#pragma once
// Reading and comparing records' text values in place, without copying them.

#include <optional>
#include <string>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace ds {

// The value's narrow text as stored; null when the value is missing or of another kind
// (Variant::get converts those).
inline const std::string* storedText(const kiv::data::Variant& value) {
    static const std::string empty;
    if (value.type() != kiv::type::TYPE_STR) return nullptr;
    const std::string* text = value.toStringPtr();
    return text != nullptr ? text : &empty;
}

// The record's narrow text under `key` as stored; null when the value is missing or of another
// kind (getValueByName converts those).
inline const std::string* storedText(const kiv::data::Record& record, const std::string& key) {
    return storedText(record.getValueByName(key));
}

// Whether the value reads as the text, in place when stored as text.
inline bool textIs(const kiv::data::Variant& value, const std::string& expected) {
    if (const std::string* held = storedText(value)) return *held == expected;
    std::string text;
    return value.get(text) && text == expected;
}

// Whether both records have the same text under `key`, as getValueByName into two strings tells;
// none when either has no text there.
inline std::optional<bool> sameText(const kiv::data::Record& a, const kiv::data::Record& b,
                                    const std::string& key) {
    const std::string* p = storedText(a, key);
    const std::string* q = storedText(b, key);
    if (p != nullptr && q != nullptr) return *p == *q;
    std::string first;
    std::string second;
    if (!a.getValueByName(key, first) || !b.getValueByName(key, second)) return std::nullopt;
    return first == second;
}

}  // namespace ds
