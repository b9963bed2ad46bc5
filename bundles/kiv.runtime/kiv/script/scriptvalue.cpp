/*
 * Holds one script value as a type tag plus a union and converts it to the number, text or object
 * a caller asks for. `type_` decides which union member may be read, and `borrowed_` whether a
 * text is freed here. A reset that stores a value goes through init, which frees an owned text
 * first; assignment does the same with freeText before it takes over the other value. Only the
 * wide-text reset creates characters that this class owns; a copy of such a value gets its own
 * duplicate.
 */
#include "kiv/script/scriptvalue.h"

#include <cstdlib>
#include <cstring>

#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"
#include "platform/clocale.h"

namespace kiv {

namespace {

// strtoll stops at the first character that does not belong to a whole number: "12abc" and "12.9"
// both give 12, "abc" gives 0. A number out of range gives the nearest limit.
long long textToInt(const char* text) {
    return text ? std::strtoll(text, nullptr, 10) : 0;
}

double textToDouble(const char* text) {
    if (!text) return 0;
    // strtod takes its decimal separator from the locale: where that is a comma, "1.5" would read
    // as 1.
    platform::ScopedCLocale c;
    return std::strtod(text, nullptr);
}

}  // namespace

ScriptValue::ScriptValue() {
    value_.i = 0;
}

ScriptValue::ScriptValue(const ScriptValue& other) {
    value_.i = 0;
    copyFrom(other);
}

ScriptValue::ScriptValue(ScriptValue&& other) noexcept
    : type_(other.type_), borrowed_(other.borrowed_), value_(other.value_) {
    // The source becomes a borrowed Nil, so that its destructor does not free the text that now
    // belongs here.
    other.type_ = Nil;
    other.borrowed_ = true;
    other.value_.i = 0;
}

ScriptValue::ScriptValue(long long value) {
    // init frees according to the members' defaults, Nil and borrowed, so the union is not read
    // before it is set.
    reset(value);
}

ScriptValue::ScriptValue(double value) {
    reset(value);
}

ScriptValue::ScriptValue(bool value) {
    reset(value);
}

ScriptValue::ScriptValue(IScriptObject* object) {
    reset(object);
}

ScriptValue::ScriptValue(const std::string& text) {
    reset(text);
}

ScriptValue::ScriptValue(const char* text) {
    reset(text);
}

ScriptValue::ScriptValue(const data::Variant& value) {
    value_.i = 0;
    // A kind that reset does not take leaves the new value Nil.
    reset(value);
}

ScriptValue::~ScriptValue() {
    freeText();
}

ScriptValue& ScriptValue::operator=(const ScriptValue& other) {
    if (this != &other) {
        freeText();
        copyFrom(other);
    }
    return *this;
}

ScriptValue& ScriptValue::operator=(ScriptValue&& other) noexcept {
    if (this != &other) {
        freeText();
        type_ = other.type_;
        borrowed_ = other.borrowed_;
        value_ = other.value_;
        other.type_ = Nil;
        other.borrowed_ = true;
        other.value_.i = 0;
    }
    return *this;
}

void ScriptValue::freeText() {
    if (type_ == String && !borrowed_) delete[] const_cast<char*>(value_.text);
    // Set so that a second call frees nothing. The union still holds the old pointer, which the
    // caller must overwrite or abandon.
    borrowed_ = true;
}

// Does not free what the value held before: operator= calls freeText first, and the copy
// constructor has nothing to free. A borrowed text is shared by pointer, so the copy depends on
// the same outside characters; an owned one is duplicated up to its first zero byte.
void ScriptValue::copyFrom(const ScriptValue& other) {
    type_ = other.type_;
    borrowed_ = other.borrowed_;
    value_ = other.value_;
    if (type_ == String && !borrowed_ && other.value_.text) {
        const size_t n = std::strlen(other.value_.text) + 1;
        char* copy = new char[n];
        std::memcpy(copy, other.value_.text, n);
        value_.text = copy;
    }
}

void ScriptValue::init(Type type) {
    freeText();
    type_ = type;
    value_.i = 0;
    if (type == String || type == Object) value_.text = nullptr;
}

void ScriptValue::reset(long long value) {
    init(Integer);
    value_.i = value;
}

void ScriptValue::reset(double value) {
    init(Double);
    value_.d = value;
}

void ScriptValue::reset(bool value) {
    init(Boolean);
    value_.b = value;
}

void ScriptValue::reset(IScriptObject* object) {
    init(Object);
    value_.object = object;
}

void ScriptValue::reset(const std::string& text) {
    init(String);
    // The pointer is valid only until the string is changed or destroyed.
    value_.text = text.c_str();
}

void ScriptValue::reset(const char* text) {
    init(String);
    value_.text = text;
}

void ScriptValue::reset(const data::Variant& value) {
    using namespace type;
    switch (value.type()) {
        case TYPE_UINT32:
        case TYPE_INT32:
        case TYPE_UINT64:
        case TYPE_INT64:
        case TYPE_DATE:
        case TYPE_TIME:
        case TYPE_DATETIME:
            reset(value.toInt64());
            break;
        case TYPE_BOOL:
            reset(value.toBool());
            break;
        case TYPE_DOUBLE:
        case TYPE_FLOAT:
            reset(value.toDouble());
            break;
        case TYPE_STR: {
            const std::string* text = value.toStringPtr();
            // Borrowed as well: whoever holds the string must keep it unchanged while this value
            // is in use. A missing string gives a String with null text.
            reset(text ? text->c_str() : static_cast<const char*>(nullptr));
            break;
        }
        case TYPE_WSTR: {
            init(String);
            const std::wstring* wide = value.wideText();
            if (!wide) break;
            std::string narrow;
            unicodeToAnsi(*wide, narrow);
            // Allocated with new[] to match the delete[] in freeText, with one more char for the
            // terminator. `borrowed_` is cleared only once the pointer is stored, so a failed
            // allocation leaves a String with null text.
            char* copy = new char[narrow.size() + 1];
            std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
            value_.text = copy;
            borrowed_ = false;
            break;
        }
        default:
            break;
    }
}

long long ScriptValue::toInt() const {
    switch (type_) {
        case Integer:
            return value_.i;
        case Double: {
            // Truncated toward zero; out-of-range values saturate rather than overflow.
            const double d = value_.d;
            // Only NaN differs from itself.
            if (!(d == d)) return 0;
            // As a double this constant is 2^63, the first value too large for the type, hence >=
            // and not >. Casting such a value would be undefined.
            if (d >= 9223372036854775807.0) return INT64_MAX;
            if (d <= -9223372036854775808.0) return INT64_MIN;
            return static_cast<long long>(d);
        }
        case Boolean:
            return value_.b ? 1 : 0;
        case String:
            return textToInt(value_.text);
        default:
            return 0;
    }
}

// Only values above zero are true, so -1 is false. A text counts by its whole number: "0.5" is
// false, although the Double 0.5 is true.
bool ScriptValue::toBool() const {
    switch (type_) {
        case Integer:
            return value_.i > 0;
        case Double:
            return value_.d > 0;
        case Boolean:
            return value_.b;
        case String:
            return textToInt(value_.text) > 0;
        default:
            return false;
    }
}

double ScriptValue::toDouble() const {
    switch (type_) {
        case Integer:
            return static_cast<double>(value_.i);
        case Double:
            return value_.d;
        case Boolean:
            return value_.b ? 1 : 0;
        case String:
            return textToDouble(value_.text);
        default:
            return 0;
    }
}

const char* ScriptValue::toString() const {
    return type_ == String ? value_.text : nullptr;
}

IScriptObject* ScriptValue::toObject() const {
    return type_ == Object ? value_.object : nullptr;
}

bool ScriptValue::toVariant(data::Variant& out) const {
    if (type_ == Object || type_ == Nil) return false;
    // The shared nil variant must not be written to; the call still reports success.
    if (&out == &data::Variant::nil()) return true;
    switch (type_) {
        case Integer:
            out.set(value_.i);
            break;
        case Double:
            out.set(value_.d);
            break;
        case Boolean:
            out.set(value_.b);
            break;
        default:
            // Only String gets here; a null text is stored as an empty string.
            out.set(std::string(value_.text ? value_.text : ""));
            break;
    }
    return true;
}

}  // namespace kiv
