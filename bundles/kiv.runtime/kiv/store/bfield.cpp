/*
 * Reads one cell of a table column as almost any C++ type, and lets a caller change it without
 * touching the storage it came from. A field starts by referring to a raw value handed in through
 * reset(); clone(), set() and assignment from a bound field give it a converted value of its own.
 * The conversions share integerValue() for integer-like types and the parse helpers for text, and
 * answer zero, empty text or a nil object when the field is unbound or its type does not fit.
 */
#include "kiv/store/bfield.h"

#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <limits>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/textutils.h"
#include "kiv/data/numberconversion.h"
#include "kiv/data/record.h"
#include "kiv/store/bfielddefine.h"
#include "kiv/store/btable.h"
#include "kiv/support/format.h"

namespace kiv {

using data::Variant;

namespace {

// Splits a combined date-time number: the quotient is the date number and the remainder the time
// number. 20000000005 gives date 20 and time 5.
constexpr int64_t kE9 = 1000000000LL;

// Reals are kept apart from integers because casting a double that is out of the target's range is
// undefined in C++; the integer conversions send them through the trunc helpers instead.
bool isReal(type::DATA_TYPE t) {
    return t == type::TYPE_DOUBLE || t == type::TYPE_FLOAT;
}

bool fieldIsText(type::DATA_TYPE t) {
    return t == type::TYPE_STR || t == type::TYPE_WSTR;
}

// The leading decimal integer of the text, wrapped to 32 bits as atoi reads it.
int32_t parseInt(const Variant::Value& v, type::DATA_TYPE t) {
    // Parsing in 64 bits and then cutting to 32 gives the wrap: "5000000000" becomes 705032704.
    // Null text and text without a leading number give 0.
    if (t == type::TYPE_STR)
        return v.str != nullptr ? static_cast<int32_t>(std::strtoll(v.str->c_str(), nullptr, 10))
                                : 0;
    return v.wstr != nullptr ? static_cast<int32_t>(std::wcstoll(v.wstr->c_str(), nullptr, 10)) : 0;
}

// Reads the leading number and ignores what follows, so "2.5kg" gives 2.5. The decimal separator
// follows the C locale.
double parseDouble(const Variant::Value& v, type::DATA_TYPE t) {
    if (t == type::TYPE_STR) return v.str != nullptr ? std::strtod(v.str->c_str(), nullptr) : 0.0;
    return v.wstr != nullptr ? std::wcstod(v.wstr->c_str(), nullptr) : 0.0;
}

}  // namespace

BField::BField() : m_realDefine(&BMetaDefine::Field::nil()) {}

BField::BField(const BFieldDefine* column, const Variant::Value& value, const std::string& objectId,
               uint8_t editStatus, const BMetaDefine::Field& realDefine)
    : m_realDefine(&BMetaDefine::Field::nil()) {
    // The nil definition is set beforehand because reset() may return early, and m_realDefine must
    // point to something even then.
    reset(column, value, objectId, editStatus, realDefine);
}

// Starts from the other field's current value and then clones it, so a bound copy does not depend
// on the storage the other refers to. An unbound field has no type to convert by and keeps just
// the raw value.
BField::BField(const BField& other)
    : m_logicDefine(other.m_logicDefine),
      m_raw(other.value()),
      m_objectId(other.m_objectId),
      m_editStatus(other.m_editStatus),
      m_realDefine(other.m_realDefine),
      m_userData(other.m_userData) {
    clone();
}

// Assigning to an invalid field does nothing, as in reset(). The new value is fully built before
// any member changes, so it can still be read if the other field refers to text held by this one;
// the old value is released when the local goes out of scope.
BField& BField::operator=(const BField& other) {
    if (this == &other || !isValid()) return *this;
    Variant copy;
    const type::DATA_TYPE t = other.type();
    if (other.isBound()) {
        Variant::Value out{};
        copy.init(t);
        if (Variant::convertValueTo(t, other.value(), t, out)) copy.attach(t, out);
    }
    m_logicDefine = other.m_logicDefine;
    m_userData = other.m_userData;
    m_objectId = other.m_objectId;
    m_realDefine = other.m_realDefine;
    m_editStatus = other.m_editStatus;
    m_raw = other.isBound() ? Variant::Value{} : other.value();
    m_own.swap(copy);
    // Set even if the conversion failed: the field then owns an empty value of the other's type
    // and does not fall back to a raw one.
    m_owned = other.isBound();
    return *this;
}

BField::~BField() = default;

// Keeps pointers to the column and the definition and a plain copy of the value, without cloning
// it. All of them must outlive the field's use of them, so do not pass a temporary definition.
void BField::reset(const BFieldDefine* column, const Variant::Value& value,
                   const std::string& objectId, uint8_t editStatus,
                   const BMetaDefine::Field& realDefine) {
    if (!isValid()) return;
    m_own.clear();
    m_owned = false;
    m_logicDefine = column;
    m_raw = value;
    m_objectId = objectId;
    m_editStatus = editStatus;
    // The column's own definition stands in when the given one is not valid, and nil when there is
    // no column either, so m_realDefine is never null.
    if (realDefine.isValid()) {
        m_realDefine = &realDefine;
    } else {
        m_realDefine = column != nullptr ? &column->define() : &BMetaDefine::Field::nil();
    }
}

const BField& BField::nil() {
    // Allocated once and deliberately not deleted, so references to it stay good even while other
    // static objects are being destroyed.
    static const BField* const instance = new BField;
    return *instance;
}

// Falls back to the nil definition, so callers can chain calls without a null check.
const BFieldDefine& BField::logicDefine() const {
    return m_logicDefine != nullptr ? *m_logicDefine : BFieldDefine::nil();
}

const BTable& BField::source() const {
    return m_logicDefine != nullptr ? m_logicDefine->source() : BTable::nil();
}

// Turns a referring field into an owning one. False means unbound; if the conversion fails the
// result is still true and the field goes on referring to the raw value, which isRefered()
// reports.
bool BField::clone() {
    if (!isBound()) return false;
    const type::DATA_TYPE t = type();
    // An own value counts only while its type matches the column's; otherwise it is converted
    // again.
    if (m_owned && m_own.type() == t) return true;
    Variant copy;
    copy.init(t);
    Variant::Value out{};
    if (Variant::convertValueTo(t, value(), t, out)) {
        copy.attach(t, out);
        m_own.swap(copy);
        m_owned = true;
    }
    return true;
}

// The counterpart of clone(): an unbound field, or one whose own value has another type than the
// column, also counts as referring.
bool BField::isRefered() const {
    return !isBound() || !m_owned || m_own.type() != type();
}

// Converts into the column's type and stores the result in the field alone; the raw value stays as
// it was. On a failed conversion or the nil variant the previous value is lost: the field then
// owns an empty value, its status is 0 and the result is false.
bool BField::set(const Variant& value) {
    if (!isBound() || !isValid()) return false;
    const type::DATA_TYPE t = type();
    Variant own;
    own.init(t);
    Variant::Value out{};
    const bool converted = &value != &Variant::nil() &&
                           Variant::convertValueTo(value.type(), value.const_value(), t, out);
    if (converted) own.attach(t, out);
    // Swapped in only after the conversion, so the argument may be built on the value being
    // replaced.
    m_own.swap(own);
    m_owned = true;
    m_editStatus = converted ? VALUE_SET : 0;
    return converted;
}

bool BField::get(Variant& out) const {
    if (!isBound()) return false;
    const type::DATA_TYPE t = type();
    // From here on the caller's old content is gone, even if the conversion fails; an unbound
    // field leaves it untouched.
    out.init(t);
    Variant::Value copy{};
    if (!Variant::convertValueTo(t, value(), t, copy)) return false;
    out.attach(t, copy);
    return true;
}

// Orders invalid values before valid ones and treats two invalid ones as equal. Two valid values
// are compared only if both fields use the very same value type object; otherwise the result is 0,
// and the return value is still true.
bool BField::compare(const BField& other, int& result) const {
    if (!isValueValid()) {
        result = other.isValueValid() ? -1 : 0;
        return true;
    }
    if (!other.isValueValid()) {
        result = 1;
        return true;
    }
    if (&metameta() == &other.metameta())
        return metameta().compare(0, value(), other.value(), result);
    result = 0;
    return true;
}

bool BField::databaseValue(Variant& out) const {
    if (!isBound() || !isValid()) return false;
    const BTableMetaMetaDefine& valueType = metameta();
    const type::DATA_TYPE storage = valueType.storageType();
    // Same type on both sides: the value is passed on as a converted copy. A failed conversion
    // yields an empty value of the storage type, still with true.
    if (valueType.databaseType() == storage) {
        Variant copy;
        copy.init(storage);
        Variant::Value converted{};
        if (Variant::convertValueTo(type(), value(), storage, converted))
            copy.attach(storage, converted);
        out.swap(copy);
        return true;
    }
    // The one other pairing handled is text stored as bytes. The output is replaced by a new array
    // before the storage type is checked, so it changes even when the result is false.
    if (valueType.databaseType() != type::TYPE_BYTEARRAY) return false;
    out.set(ByteArray(0, 512));
    ByteArray& bytes = *out.value().bytes;
    if (storage == type::TYPE_STR) {
        bytes.writeString(value().str != nullptr ? *value().str : std::string());
        return true;
    }
    if (storage == type::TYPE_WSTR) {
        bytes.writeString(value().wstr != nullptr ? *value().wstr : std::wstring());
        return true;
    }
    return false;
}

// Gives every integer-like type as 64 bits, and false for reals, text and objects, which callers
// then handle themselves.
bool BField::integerValue(int64_t& out) const {
    const Variant::Value& v = value();
    if (plainIntegerOf(type(), v, out)) return true;
    switch (type()) {
        case type::TYPE_BOOL:
            out = v.b;
            return true;
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            out = v.i32;
            return true;
        case type::TYPE_UINT64:
        case type::TYPE_DATETIME:
            out = v.i64;
            return true;
        default:
            return false;
    }
}

// Call only for text types: anything but TYPE_STR is looked up as wide text.
bool BField::hasText() const {
    return type() == type::TYPE_STR ? value().str != nullptr : value().wstr != nullptr;
}

bool BField::toBool() const {
    if (!isBound()) return false;
    const type::DATA_TYPE t = type();
    if (t == type::TYPE_BOOL) return value().bl;
    int64_t i = 0;
    if (integerValue(i)) return i != 0;
    if (t == type::TYPE_DOUBLE) return value().d != 0;
    if (t == type::TYPE_FLOAT) return value().f != 0;
    if (!fieldIsText(t) || !hasText()) return false;
    const std::wstring text = t == type::TYPE_STR ? kiv::toWString(*value().str) : *value().wstr;
    // Only the exact word counts, in any letter case. Other text is true if its leading integer is
    // not 0: "12ab" is true, "yes" and "0.5" are false.
    if (text.size() == 4 && std::towlower(text[0]) == L't' && std::towlower(text[1]) == L'r' &&
        std::towlower(text[2]) == L'u' && std::towlower(text[3]) == L'e')
        return true;
    return parseInt(value(), t) != 0;
}

// Text gives 0 and is not parsed, unlike in toInt8(). Numbers keep their low 8 bits, so 321 gives
// 65.
char BField::toChar() const {
    return fieldIsText(type()) ? 0 : static_cast<char>(toInt32());
}

int8_t BField::toInt8() const {
    return static_cast<int8_t>(toInt32());
}

uint8_t BField::toUInt8() const {
    return static_cast<uint8_t>(toInt32());
}

wchar_t BField::toWChar() const {
    const type::DATA_TYPE t = type();
    if (!isBound() || fieldIsText(t)) return 0;
    // A char keeps its sign when widened: byte 0xE9 is -23, or 0xFFE9 in 16 bits, while
    // toWString() turns the same byte into 0x00E9.
    if (t == type::TYPE_CHAR) return static_cast<wchar_t>(static_cast<signed char>(value().c));
    if (t == type::TYPE_BYTE || t == type::TYPE_BOOL) return static_cast<wchar_t>(value().b);
    return static_cast<wchar_t>(static_cast<uint16_t>(toInt32()));
}

int16_t BField::toInt16() const {
    return static_cast<int16_t>(toInt32());
}

int32_t BField::toInt32() const {
    if (!isBound()) return 0;
    const type::DATA_TYPE t = type();
    int64_t i = 0;
    // Keeps the low 32 bits, so 4294967297 gives 1.
    if (integerValue(i)) return static_cast<int32_t>(static_cast<uint32_t>(i));
    if (isReal(t)) return truncToInt32(t == type::TYPE_DOUBLE ? value().d : value().f);
    if (fieldIsText(t)) return parseInt(value(), t);
    return 0;
}

// The unsigned result travels as the bits of a signed int. Reals are cut to 64 bits first so that
// the upper half of the range survives: 3000000000.0 returns -1294967296, which is 3000000000 once
// cast to unsigned.
int32_t BField::toUInt32() const {
    const type::DATA_TYPE t = type();
    if (isBound() && isReal(t)) {
        const int64_t i = truncToInt64(t == type::TYPE_DOUBLE ? value().d : value().f);
        return static_cast<int32_t>(static_cast<uint32_t>(i));
    }
    return toInt32();
}

int64_t BField::toInt64() const {
    if (!isBound()) return 0;
    const type::DATA_TYPE t = type();
    int64_t i = 0;
    if (integerValue(i)) return i;
    if (isReal(t)) return truncToInt64(t == type::TYPE_DOUBLE ? value().d : value().f);
    // Text goes through the 32-bit parser here too, so larger numbers wrap as they do in
    // toInt32().
    if (fieldIsText(t)) return parseInt(value(), t);
    return 0;
}

uint64_t BField::toUInt64() const {
    const type::DATA_TYPE t = type();
    // Reals are converted directly, since a signed 64-bit step could not hold values from 2^63 up.
    if (isBound() && isReal(t))
        return truncToUInt64(t == type::TYPE_DOUBLE ? value().d : value().f);
    return static_cast<uint64_t>(toInt64());
}

double BField::toDouble() const {
    if (!isBound()) return 0;
    const type::DATA_TYPE t = type();
    if (t == type::TYPE_DOUBLE) return value().d;
    if (t == type::TYPE_FLOAT) return value().f;
    // Must come before integerValue(), which would turn 2^64 - 1 into -1.
    if (t == type::TYPE_UINT64) return static_cast<double>(value().u64);
    int64_t i = 0;
    if (integerValue(i)) return static_cast<double>(i);
    if (fieldIsText(t)) return parseDouble(value(), t);
    return 0;
}

float BField::toFloat() const {
    return static_cast<float>(toDouble());
}

// A plain 64-bit integer is taken as an already combined date-time number. A date gets time 0;
// other types, text and time included, give the zero date-time.
DateTime BField::toDateTime() const {
    if (!isBound()) return DateTime(Date(0), Time(0));
    switch (type()) {
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return DateTime(value().i64);
        case type::TYPE_DATE:
            return DateTime(Date(value().i32), Time(0));
        default:
            return DateTime(Date(0), Time(0));
    }
}

Date BField::toDate() const {
    if (!isBound()) return Date(0);
    switch (type()) {
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return Date(static_cast<int>(toDateTime().value() / kE9));
        case type::TYPE_DATE:
            return Date(value().i32);
        default:
            return Date(0);
    }
}

Time BField::toTime() const {
    if (!isBound()) return Time(0);
    switch (type()) {
        case type::TYPE_INT64:
        case type::TYPE_DATETIME: {
            const int64_t rest = toDateTime().value() % kE9;
            // The remainder takes the sign of the dividend, so -3000000007 leaves -7 and the time
            // number becomes 7.
            return Time(static_cast<int>(rest < 0 ? -rest : rest));
        }
        case type::TYPE_TIME: {
            const int64_t v = value().i32;
            return Time(static_cast<int>(v < 0 ? -v : v));
        }
        default:
            return Time(0);
    }
}

std::string BField::toString() const {
    if (!isBound() || !isValueValid()) return std::string();
    const Variant::Value& v = value();
    switch (type()) {
        case type::TYPE_CHAR:
            return std::string(1, v.c);
        case type::TYPE_BYTE:
        case type::TYPE_BOOL:
            return formatString("%d", static_cast<int>(v.b));
        case type::TYPE_UINT16:
            return formatString("%d", static_cast<int>(v.u16));
        case type::TYPE_INT16:
            return formatString("%d", static_cast<int>(v.i16));
        // Unsigned values print unsigned, also from 2^31 and 2^63 up.
        case type::TYPE_UINT32:
            return formatString("%u", v.u32);
        case type::TYPE_INT32:
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            return formatString("%d", v.i32);
        case type::TYPE_UINT64:
            return formatString("%llu", v.u64);
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return formatString("%lld", v.i64);
        case type::TYPE_DOUBLE:
            // Fixed notation with six decimals: 0.1 prints as 0.100000, and 0.0000001 as 0.000000.
            return formatString("%f", v.d);
        case type::TYPE_FLOAT:
            return formatString("%f", static_cast<double>(v.f));
        case type::TYPE_STR:
            return v.str != nullptr ? *v.str : std::string();
        case type::TYPE_WSTR: {
            std::string out;
            if (v.wstr != nullptr) unicodeToAnsi(*v.wstr, out);
            return out;
        }
        default:
            return std::string();
    }
}

// Characters and text are converted here and not through toString(), which would push wide text
// through the narrow code page and back. The remaining types reuse its output.
std::wstring BField::toWString() const {
    if (!isBound() || !isValueValid()) return std::wstring();
    const Variant::Value& v = value();
    switch (type()) {
        case type::TYPE_CHAR:
            return std::wstring(1, static_cast<wchar_t>(static_cast<unsigned char>(v.c)));
        case type::TYPE_STR: {
            std::wstring out;
            if (v.str != nullptr) ansiToUnicode(*v.str, out);
            return out;
        }
        case type::TYPE_WSTR:
            return v.wstr != nullptr ? *v.wstr : std::wstring();
        default:
            return kiv::toWString(toString());
    }
}

// Returns a reference into the field's value, without a copy, so it must not be kept across a
// set() or reset(). The nil object stands for unbound, invalid, null or differently typed values;
// toRecord() and toTable() follow the same rule.
const ByteArray& BField::toByteArray() const {
    if (!isBound() || !isValueValid() || type() != type::TYPE_BYTEARRAY || value().bytes == nullptr)
        return ByteArray::nil();
    return *value().bytes;
}

const data::Record& BField::toRecord() const {
    if (!isBound() || !isValueValid() || type() != type::TYPE_RECORD || value().record == nullptr)
        return data::Record::nil();
    return *value().record;
}

const BTable& BField::toTable() const {
    if (!isBound() || !isValueValid() || type() != type::TYPE_TABLE || value().table == nullptr)
        return BTable::nil();
    return *value().table;
}

// Lets the column's value type write the text, so the result may differ from toWString(), which
// goes by the data type alone.
std::wstring BField::getValueString() const {
    std::wstring out;
    metameta().toString(*this, out);
    return out;
}

}  // namespace kiv
