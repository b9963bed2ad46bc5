#pragma once
// The runtime's tagged value: a kind code and an 8-byte value slot.

#include <cstdint>
#include <string>
#include <string_view>

#include "kiv/base/datatype.h"
#include "kiv/data/valuekinds.h"
#include "kivcommon/api.h"

namespace kiv {

class ByteArray;
class Date;
class Time;
class DateTime;
class BTable;
class BTree;
class Array;
class IComponent;

namespace data {
class Record;
class RecordRef;
class WeakRef;
}  // namespace data

namespace type {

// Bytes a value of the kind takes in the value slot (and in the binary forms); 0 for the kinds
// held through a pointer.
unsigned valueWidth(DATA_TYPE kind);

// True for the kinds an array can hold: numbers, bool, texts, dates and times.
inline bool isArrayElementKind(DATA_TYPE kind) {
    switch (kind) {
#define KIV_ELEMENT_KIND_CASE(T, KIND, MEMBER) case KIND:
        KIV_ARRAY_ELEMENT_KINDS(KIV_ELEMENT_KIND_CASE)
#undef KIV_ELEMENT_KIND_CASE
        return true;
        default:
            return false;
    }
}

}  // namespace type

namespace data {

// A value of one of the DATA_TYPE kinds: scalars live in the slot, texts, byte arrays,
// records and store handles are owned heap objects.
class KIV_API Variant {
public:
    // The 8-byte slot. Scalars use its low bytes; heap kinds hold one owned pointer
    // (kind 15 a borrowed one). Kind 24 holds one counted share of the record's WeakRef
    // block, so the value reads as the nil record once the referenced record is gone.
    // A new slot (`Value v;`, `Value{}`) is zero in all eight bytes, not only in its first member.
    union Value {
        char c;
        unsigned char b;
        bool bl;
        short i16;
        unsigned short u16;
        int i32;
        unsigned int u32;
        long long i64;
        unsigned long long u64 = 0;
        float f;
        double d;
        std::string* str;
        std::wstring* wstr;
        ByteArray* bytes;
        Record* record;
        IComponent* component;
        BTable* table;
        BTree* tree;
        WeakRef* recordRef;
        Array* array;
    };

    Variant();
    Variant(const Variant& other);
    Variant(type::DATA_TYPE kind, bool);
    Variant(char v);
    Variant(unsigned char v);
    Variant(bool v);
    Variant(short v);
    Variant(unsigned short v);
    Variant(int v);
    Variant(unsigned int v);
    Variant(long v);
    Variant(unsigned long v);
    Variant(long long v);
    Variant(unsigned long long v);
    Variant(float v);
    Variant(double v);
    Variant(const Date& v);
    Variant(const Time& v);
    Variant(const DateTime& v);
    Variant(const char* text);
    Variant(const wchar_t* text);
    Variant(const std::string& text);
    Variant(const std::wstring& text);
    Variant(const ByteArray& bytes);
    Variant(const Record& record);
    Variant(const BTable& table);
    Variant(const BTree& tree);
    Variant(const RecordRef& ref);
    Variant(const Array& array);
    Variant(IComponent* component);
    ~Variant();

    // Lifetime of the held value.
    void init(type::DATA_TYPE kind);
    void create(type::DATA_TYPE kind);
    void clear();
    void copyFrom(const Variant& other);
    Variant& operator=(const Variant& other);
    void swap(Variant& other);
    void attach(const Variant& other);
    void attach(type::DATA_TYPE kind, const Value& value);
    void detach();
    void detach(Variant& target);
    static void releaseValue(type::DATA_TYPE kind, Value& value);

    // Inspection. A wide text reached through the writable slot is this variant's own.
    type::DATA_TYPE type() const { return m_type; }
    Value& value() {
        if (m_counted) pinText();
        return m_value;
    }
    const Value& const_value() const { return m_value; }
    static Variant& nil();
    static Variant& NilVariant() { return nil(); }
    bool isValid() const;
    bool isValueValid() const { return m_type != type::TYPE_UNKNOW; }
    int length() const;
    void memorySize(unsigned long long& total) const;

    // Setters: retype to the kind of the argument and store it.
    void set(char v);
    void set(unsigned char v);
    void set(bool v);
    void set(short v);
    void set(unsigned short v);
    void set(int v);
    void set(unsigned int v);
    void set(long v);
    void set(unsigned long v);
    void set(long long v);
    void set(unsigned long long v);
    void set(float v);
    void set(double v);
    void set(const Date& v);
    void set(const Time& v);
    void set(const DateTime& v);
    void set(const char* text);
    void set(const wchar_t* text);
    void set(const std::string& text);
    void set(const std::wstring& text);
    void set(const ByteArray& bytes);
    void set(const Record& record);
    void set(const RecordRef& ref);
    void set(const BTable& table);
    void set(const BTree& tree);
    void set(IComponent* component);
    void set(const Array& array);
    void setAsEumn(unsigned int v);

    // Typed reads; false, with `out` untouched, when the kind does not convert.
    bool get(char& out) const;
    bool get(signed char& out) const;
    bool get(unsigned char& out) const;
    bool get(bool& out) const;
    bool get(short& out) const;
    bool get(unsigned short& out) const;
    bool get(int& out) const {
        if (m_type == type::TYPE_INT32) {  // read in place; other kinds convert
            out = m_value.i32;
            return true;
        }
        return getConverted(out);
    }
    bool get(unsigned int& out) const;
    bool get(long long& out) const;
    bool get(unsigned long long& out) const;
    bool get(float& out) const;
    bool get(double& out) const;
    bool get(Date& out) const;
    bool get(Time& out) const;
    bool get(DateTime& out) const;
    bool get(std::string& out) const;
    bool get(std::wstring& out) const;
    bool get(ByteArray& out) const;
    bool get(Record& out) const;
    bool get(BTable& out) const;
    bool get(BTree& out) const;
    bool get(RecordRef& out) const;
    bool get(Array& out) const;

    // Typed reads with a default.
    char toChar() const;
    wchar_t toWChar() const;
    bool toBool() const;
    char toInt8() const;
    unsigned char toUInt8() const;
    short toInt16() const;
    short toUInt16() const { return toInt16(); }
    int toInt32() const;
    int toUInt32() const;
    long long toInt64() const;
    unsigned long long toUInt64() const;
    float toFloat() const;
    double toDouble() const;
    Date toDate() const;
    Time toTime() const;
    DateTime toDateTime() const;

    operator bool() const { return toBool(); }
    operator char() const { return toChar(); }
    operator unsigned char() const { return toUInt8(); }
    operator short() const { return toInt16(); }
    operator unsigned short() const { return static_cast<unsigned short>(toInt16()); }
    operator int() const { return toInt32(); }
    operator unsigned int() const { return static_cast<unsigned int>(toUInt32()); }
    operator long long() const { return toInt64(); }
    operator unsigned long long() const { return toUInt64(); }
    operator float() const { return toFloat(); }
    operator double() const { return toDouble(); }
    operator Date() const;
    operator Time() const;
    operator DateTime() const;

    // Held objects.
    const std::string& toString() const;
    const std::wstring& toWString() const;
    std::string* toStringPtr() const;
    // The wide text for writing in place: this variant's own from now on. It may change the
    // variant (a text shared with copies is copied first), so it is a writer's access even on a
    // const variant: never call it where another thread reads or copies the same variant; read
    // through wideText().
    std::wstring* toWStringPtr() const;
    // The wide text for reading, or null for another kind.
    const std::wstring* wideText() const {
        return m_type == type::TYPE_WSTR ? m_value.wstr : nullptr;
    }
    ByteArray* toByteArray() const;
    Record* toRecord() const;
    BTable* toTable() const;
    BTree* toTree() const;
    IComponent* toComponent() const;
    RecordRef toRecordRef() const;

    operator const std::string&() const { return toString(); }
    operator const std::wstring&() const { return toWString(); }
    operator Record&();
    operator const Record&() const;
    operator ByteArray&();
    operator const ByteArray&() const;
    operator BTable&();
    operator const BTable&() const;
    operator BTree&();
    operator const BTree&() const;
    operator RecordRef() const;
    operator Array() const;

    // Text form and parsing.
    void convertToString(std::string& out) const;
    void convertToString(std::wstring& out) const;
    bool fromString(std::string_view text, type::DATA_TYPE kind);

    // Conversion between raw slots of two kinds.
    static bool convertValueTo(type::DATA_TYPE srcKind, const Value& src, type::DATA_TYPE dstKind,
                               Value& dst);

    // 0 when equal.
    long long compare(const Variant& other) const;

    // Binary form: one kind byte, then the value.
    bool write(ByteArray& out) const;
    bool read(const ByteArray& in);

private:
    // get(int&) for every kind but an int32.
    bool getConverted(int& out) const;
    // A raw copy of a slot, a wide text in a text object of its own.
    static Value rawCopy(type::DATA_TYPE kind, const Value& value);
    void releaseHeld();
    void pinText();
    void copyTextFrom(const Variant& other);

    type::DATA_TYPE m_type;
    // The slot's wide text is in a counted block (shared with copies of this variant); a text
    // that came in through a raw slot is an object of its own.
    bool m_counted = false;
    Value m_value;
};

}  // namespace data
}  // namespace kiv
