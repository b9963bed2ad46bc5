#pragma once
// How the raw values of a data type compare: each data type compares in one of a few forms,
// its values widened to the form's key without changing their order.

#include <cstdint>
#include <string>

#include "kiv/data/variant.h"

namespace kiv {

namespace valueorder {

// INT32 holds every signed and unsigned type up to 16 bits, bool and the 32-bit calendar
// types; REAL holds float and double; texts compare by their characters, a null text first.
enum class Form : uint8_t { INT32, UINT32, INT64, UINT64, REAL, NARROW, WIDE, UNORDERED };

constexpr Form formOf(type::DATA_TYPE kind) {
    switch (kind) {
        case type::TYPE_CHAR:
        case type::TYPE_INT16:
        case type::TYPE_INT32:
        case type::TYPE_DATE:
        case type::TYPE_TIME:
        case type::TYPE_BYTE:
        case type::TYPE_BOOL:
        case type::TYPE_UINT16:
            return Form::INT32;
        case type::TYPE_UINT32:
            return Form::UINT32;
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return Form::INT64;
        case type::TYPE_UINT64:
            return Form::UINT64;
        case type::TYPE_DOUBLE:
        case type::TYPE_FLOAT:
            return Form::REAL;
        case type::TYPE_STR:
            return Form::NARROW;
        case type::TYPE_WSTR:
            return Form::WIDE;
        default:
            return Form::UNORDERED;
    }
}

template <class T>
int threeWay(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

template <class Text>
int textOrder(const Text* a, const Text* b) {
    if (a == nullptr) return b == nullptr ? 0 : -1;
    return b == nullptr ? 1 : threeWay(a->compare(*b), 0);
}

// The key of one form: `key` widens a raw value of a data type of the form, `order` answers
// -1, 0 or 1 and `before` whether a comes first.
template <Form F>
struct Keys;

// Numbers compare by their own order; a NaN is neither before nor after any value.
template <class K>
struct NumberKeys {
    using Key = K;
    static int order(Key a, Key b) { return threeWay(a, b); }
    static bool before(Key a, Key b) { return a < b; }
};

template <class Text>
struct TextKeys {
    using Key = const Text*;
    static int order(Key a, Key b) { return textOrder(a, b); }
    static bool before(Key a, Key b) { return textOrder(a, b) < 0; }
};

template <>
struct Keys<Form::INT32> : NumberKeys<int32_t> {
    static Key key(type::DATA_TYPE kind, const data::Variant::Value& raw) {
        switch (kind) {
            case type::TYPE_CHAR:
                return raw.c;
            case type::TYPE_INT16:
                return raw.i16;
            case type::TYPE_BYTE:
            case type::TYPE_BOOL:
                return raw.b;
            case type::TYPE_UINT16:
                return raw.u16;
            default:
                return raw.i32;
        }
    }
};

template <>
struct Keys<Form::UINT32> : NumberKeys<uint32_t> {
    static Key key(type::DATA_TYPE, const data::Variant::Value& raw) { return raw.u32; }
};

template <>
struct Keys<Form::INT64> : NumberKeys<int64_t> {
    static Key key(type::DATA_TYPE, const data::Variant::Value& raw) { return raw.i64; }
};

template <>
struct Keys<Form::UINT64> : NumberKeys<uint64_t> {
    static Key key(type::DATA_TYPE, const data::Variant::Value& raw) { return raw.u64; }
};

template <>
struct Keys<Form::REAL> : NumberKeys<double> {
    static Key key(type::DATA_TYPE kind, const data::Variant::Value& raw) {
        return kind == type::TYPE_FLOAT ? raw.f : raw.d;
    }
};

template <>
struct Keys<Form::NARROW> : TextKeys<std::string> {
    static Key key(type::DATA_TYPE, const data::Variant::Value& raw) { return raw.str; }
};

template <>
struct Keys<Form::WIDE> : TextKeys<std::wstring> {
    static Key key(type::DATA_TYPE, const data::Variant::Value& raw) { return raw.wstr; }
};

// Calls `action` with the Keys of the form and answers what it answers; false for UNORDERED.
template <class Action>
bool withKeys(Form form, Action&& action) {
    switch (form) {
        case Form::INT32:
            return action(Keys<Form::INT32>());
        case Form::UINT32:
            return action(Keys<Form::UINT32>());
        case Form::INT64:
            return action(Keys<Form::INT64>());
        case Form::UINT64:
            return action(Keys<Form::UINT64>());
        case Form::REAL:
            return action(Keys<Form::REAL>());
        case Form::NARROW:
            return action(Keys<Form::NARROW>());
        case Form::WIDE:
            return action(Keys<Form::WIDE>());
        default:
            return false;
    }
}

// -1, 0 or 1 for two raw values of the data type; false (result 0) for an unordered type.
inline bool compare(type::DATA_TYPE kind, const data::Variant::Value& a,
                    const data::Variant::Value& b, int& result) {
    result = 0;
    return withKeys(formOf(kind), [&](auto keys) {
        result = keys.order(keys.key(kind, a), keys.key(kind, b));
        return true;
    });
}

}  // namespace valueorder
}  // namespace kiv
