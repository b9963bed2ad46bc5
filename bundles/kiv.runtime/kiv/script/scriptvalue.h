#pragma once
// A typed argument or result of an engine-neutral script call.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

namespace data {
class Variant;
}

class IScriptObject;

// An integer, double, boolean, text, native object or nil. A text is borrowed (the characters
// belong to someone else and must outlive the value) except when the value made its own copy,
// which it then frees.
class KIV_API ScriptValue {
public:
    enum Type : int32_t { Integer = 0, Double = 1, Boolean = 2, String = 3, Object = 4, Nil = 5 };

    ScriptValue();
    ScriptValue(const ScriptValue& other);
    ScriptValue(ScriptValue&& other) noexcept;
    ScriptValue(long long value);
    ScriptValue(double value);
    ScriptValue(bool value);
    ScriptValue(IScriptObject* object);
    // Borrows the string's characters.
    ScriptValue(const std::string& text);
    ScriptValue(std::string&& text) = delete;  // would borrow a temporary
    ScriptValue(const char* text);
    ScriptValue(const data::Variant& value);
    ~ScriptValue();

    ScriptValue& operator=(const ScriptValue& other);
    ScriptValue& operator=(ScriptValue&& other) noexcept;

    // Frees an owned text; the type with a null value, borrowed.
    void init(Type type);
    void reset(long long value);
    void reset(double value);
    void reset(bool value);
    void reset(IScriptObject* object);
    void reset(const std::string& text);
    void reset(std::string&& text) = delete;
    void reset(const char* text);
    // Numbers, booleans and texts of the variant; other kinds leave the value unchanged.
    void reset(const data::Variant& value);

    Type type() const { return type_; }
    bool isBorrowed() const { return borrowed_; }

    long long toInt() const;
    bool toBool() const;
    double toDouble() const;
    // The text of a String (may be null); null for other types.
    const char* toString() const;
    IScriptObject* toObject() const;
    // Numbers, booleans and texts; false for Object and Nil, which leave `out` unchanged.
    bool toVariant(data::Variant& out) const;

private:
    void freeText();
    void copyFrom(const ScriptValue& other);

    Type type_ = Nil;
    bool borrowed_ = true;
    union {
        long long i;
        double d;
        bool b;
        const char* text;
        IScriptObject* object;
    } value_;
};

}  // namespace kiv
