#pragma once
// One field value of one object: its raw value, column, meta field, object id and edit status.

#include <cstdint>
#include <string>

#include "kiv/base/datetime.h"
#include "kiv/data/variant.h"
#include "kiv/store/metadefine.h"
#include "kivcommon/api.h"

namespace kiv {

class BFieldDefine;
class BTable;
class ByteArray;
namespace data {
class Record;
}

// A value read from a table refers to the table's storage until it is cloned; copies and
// assigned values are always independent.
class KIV_API BField {
public:
    enum EditStatus : uint8_t { VALUE_SET = 1, VALUE_REPLACED = 2 };

    BField();
    BField(const BFieldDefine* column, const data::Variant::Value& value,
           const std::string& objectId, uint8_t editStatus,
           const BMetaDefine::Field& realDefine = BMetaDefine::Field::nil());
    BField(const BField& other);
    BField& operator=(const BField& other);
    ~BField();

    void reset(const BFieldDefine* column, const data::Variant::Value& value,
               const std::string& objectId, uint8_t editStatus,
               const BMetaDefine::Field& realDefine = BMetaDefine::Field::nil());

    static const BField& nil();
    // A raw value of an integer kind whose integer alone decides its text (char to int64 but
    // uint64) as a signed 64-bit integer; false for the others (bool, uint64 and the calendar
    // kinds too).
    static bool plainIntegerOf(type::DATA_TYPE kind, const data::Variant::Value& value,
                               int64_t& out);
    bool isValid() const { return this != &nil(); }
    bool isBound() const { return m_logicDefine != nullptr; }

    bool isValueValid() const { return (m_editStatus & VALUE_SET) != 0; }
    bool isValueModified() const { return (m_editStatus & (VALUE_SET | VALUE_REPLACED)) != 0; }
    uint8_t editStatus() const { return m_editStatus; }
    void setEditStatus(uint8_t status) { m_editStatus = status; }

    const BFieldDefine& logicDefine() const;
    const BMetaDefine::Field& realDefine() const { return *m_realDefine; }
    const BTableMetaMetaDefine& metameta() const { return m_realDefine->metameta(); }
    type::DATA_TYPE type() const { return m_realDefine->valueType(); }
    const BTable& source() const;

    const std::string& objectId() const { return m_objectId; }
    void setObjectId(const std::string& id) { m_objectId = id; }
    const data::Variant::Value& value() const { return m_owned ? m_own.const_value() : m_raw; }
    void* userData() const { return m_userData; }
    void setUserData(void* data) { m_userData = data; }

    // Makes the value independent of the table's storage; false when unbound.
    bool clone();
    bool isRefered() const;
    // Takes the variant converted to the data type; the table takes it with its own setValue.
    bool set(const data::Variant& value);
    bool get(data::Variant& out) const;
    // Unset values first; 0 for values of different value types.
    bool compare(const BField& other, int& result) const;
    // The value as a database column stores it.
    bool databaseValue(data::Variant& out) const;

    bool toBool() const;
    char toChar() const;
    int8_t toInt8() const;
    uint8_t toUInt8() const;
    wchar_t toWChar() const;
    int16_t toInt16() const;
    int16_t toUInt16() const { return toInt16(); }
    int32_t toInt32() const;
    // Declared int32: the low 32 bits of the unsigned reading.
    int32_t toUInt32() const;
    int64_t toInt64() const;
    uint64_t toUInt64() const;
    float toFloat() const;
    double toDouble() const;
    Date toDate() const;
    Time toTime() const;
    DateTime toDateTime() const;
    std::string toString() const;
    std::wstring toWString() const;
    const ByteArray& toByteArray() const;
    const data::Record& toRecord() const;
    const BTable& toTable() const;
    // The display text through the value type.
    std::wstring getValueString() const;

    bool atPart(int, BField&) const { return false; }
    int partCount() const { return 0; }
    bool convert(type::DATA_TYPE, data::Variant&) const { return false; }
    bool format(const std::wstring&, std::wstring&) const { return false; }
    bool verify(std::wstring&) const { return false; }

private:
    // The value as a signed 64-bit integer by the rules of the integer conversions.
    bool integerValue(int64_t& out) const;
    bool hasText() const;

    const BFieldDefine* m_logicDefine = nullptr;
    // The value as handed in; pointer kinds point into the table's storage.
    data::Variant::Value m_raw{};
    // Whether the value is the own copy.
    bool m_owned = false;
    std::string m_objectId;
    uint8_t m_editStatus = 0;
    const BMetaDefine::Field* m_realDefine;
    data::Variant m_own;
    void* m_userData = nullptr;
};

// Inline: a table's integer peek reads its cells through it.
inline bool BField::plainIntegerOf(type::DATA_TYPE kind, const data::Variant::Value& v,
                                   int64_t& out) {
    switch (kind) {
        case type::TYPE_CHAR:
            out = static_cast<signed char>(v.c);
            return true;
        case type::TYPE_BYTE:
            out = v.b;
            return true;
        case type::TYPE_UINT16:
            out = v.u16;
            return true;
        case type::TYPE_INT16:
            out = v.i16;
            return true;
        case type::TYPE_UINT32:
            out = v.u32;
            return true;
        case type::TYPE_INT32:
            out = v.i32;
            return true;
        case type::TYPE_INT64:
            out = v.i64;
            return true;
        default:
            return false;
    }
}

}  // namespace kiv
