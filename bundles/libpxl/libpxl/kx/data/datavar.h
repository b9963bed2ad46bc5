#pragma once
// The typed value of one data tree property.

#include <string>

#include "kivcommon/api.h"
#include "kx/data/datatype.h"

namespace kx {

class Data;
class DataRef;

// A small tagged value: integer, boolean, real, text, script code, an owned subtree or the
// address of a node elsewhere. Failed lookups answer the shared nil value, which never changes.
class KIV_API DataVar {
public:
    union Value {
        long long i;
        bool b;
        double r;
        std::string* s;
        Data* d;
    };

    constexpr DataVar() : value_{0} {}
    DataVar(const DataVar& other);
    DataVar(const std::string& text);
    DataVar(const std::string& code, bool asCode);
    DataVar(const char* text);
    DataVar(const char* code, bool asCode);
    DataVar(long long v) : type_(DT_INT) { value_.i = v; }
    DataVar(int v) : type_(DT_INT) { value_.i = v; }
    DataVar(double v) : type_(DT_REAL) { value_.r = v; }
    DataVar(bool v) : type_(DT_BOOL) { value_.i = 0, value_.b = v; }
    explicit DataVar(const Data& node);
    explicit DataVar(const DataRef& ref);
    ~DataVar();

    DataVar& operator=(const DataVar& other);
    // Replaces this value by a copy of other; false on the nil value.
    bool copy(const DataVar& other);

    void set(const std::string& text);
    void set(const char* text);
    void setCode(const std::string& code);
    void setCode(const char* code);
    void set(long long v);
    void set(int v) { set(static_cast<long long>(v)); }
    void set(double v);
    void set(bool v);
    void set(const Data& node);
    void set(const DataRef& ref);

    // Frees the payload and becomes a fresh value of the type (empty text, new empty node, zero).
    void init(DataType type);
    // Frees the payload; the value becomes none.
    void clear();
    // Takes over other's type and payload without copying; other must then be detached.
    void attach(DataVar& other);
    void attach(DataType type, Value payload);
    // Forgets the payload without freeing it and becomes none.
    void detach();
    // Moves type and payload into target (freed first) and becomes none.
    void detach(DataVar& target);
    void swap(DataVar& other);

    static DataVar& none();
    bool isValid() const { return this != &noneValue_; }
    DataType type() const { return type_; }
    Value value() const { return value_; }

    long long toInt() const;
    double toReal() const;
    bool toBool() const;
    const std::string& toString() const;
    const std::string* toStringPtr() const;
    Data* toDataPtr() const;

    operator long long() const { return toInt(); }
    operator double() const { return toReal(); }
    operator bool() const { return toBool(); }
    operator const std::string&() const { return toString(); }
    operator Data&() const;
    operator DataRef() const;

    // Reads the value into out; false (out unchanged) when it cannot be read as that kind.
    bool get(long long& out) const;
    bool get(double& out) const;
    bool get(bool& out) const;
    bool get(std::string& out) const;
    bool get(std::wstring& out) const;
    bool get(Data& out) const;
    bool get(DataRef& out) const;
    bool getCode(std::string& out) const;

    // Replaces the value by text read as the given type; false (unchanged) when unacceptable.
    bool fromString(const std::string& text, DataType type);
    // 0 when equal; an order for numbers and texts, -1 for any other difference.
    long long compare(const DataVar& other) const;

private:
    void freePayload();
    void setText(const std::string& text, DataType type);

    static DataVar noneValue_;

    Value value_;
    DataType type_ = DT_NONE;
};

}  // namespace kx
