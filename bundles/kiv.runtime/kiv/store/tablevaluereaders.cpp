/*
 * Turns raw cell values and held variants into a caller's out object, all passed as untyped
 * pointers. The cell readers share one signature: `real` must point to a BMetaDefine::Field,
 * `value` to a Variant::Value and `out` to an object of the type the reader writes, since nothing
 * checks the casts. The heldAs functions do the same for a whole Variant, and attributeAsField
 * presents a field's default value as a BField. A false answer means that the value was not of a
 * fitting kind or could not be read.
 */
#include "kiv/store/tablevaluereaders.h"

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/data/record.h"
#include "kiv/store/bfield.h"
#include "kiv/store/bobject.h"
#include "kiv/store/btable.h"

namespace kiv {
namespace tablevalues {

using data::Record;
using data::Variant;

// Dates and times are read as their packed 32-bit integer and date-times as their 64-bit one, so a
// calendar cell converts like any integer; other kinds go to readNumber unchanged, which decides
// whether they are numbers.
bool numberOf(type::DATA_TYPE kind, const Variant::Value& v, Number& out) {
    switch (kind) {
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            return numbers::readNumber(type::TYPE_INT32, &v, out);
        case type::TYPE_DATETIME:
            return numbers::readNumber(type::TYPE_INT64, &v, out);
        default:
            return numbers::readNumber(kind, &v, out);
    }
}

// `out` is written only once the kind has proved to be a text, so a refused cell leaves the
// caller's string as it was.
bool readNarrowText(const BFieldDefine&, const void* real, const void* value, uint8_t,
                    const std::string&, void* out) {
    const type::DATA_TYPE kind = kindOf(real);
    const Variant::Value& v = rawOf(value);
    auto& text = *static_cast<std::string*>(out);
    if (kind == type::TYPE_STR) {
        text = v.str != nullptr ? *v.str : std::string();
    } else if (kind == type::TYPE_WSTR) {
        // A null text and a failed conversion both read as an empty text, and the cell still
        // counts as read.
        if (v.wstr == nullptr || !unicodeToAnsi(*v.wstr, text)) text.clear();
    } else {
        return false;  // only text cells read into a string
    }
    return true;
}

bool readWideText(const BFieldDefine&, const void* real, const void* value, uint8_t,
                  const std::string&, void* out) {
    const type::DATA_TYPE kind = kindOf(real);
    const Variant::Value& v = rawOf(value);
    auto& text = *static_cast<std::wstring*>(out);
    if (kind == type::TYPE_WSTR) {
        text = v.wstr != nullptr ? *v.wstr : std::wstring();
    } else if (kind == type::TYPE_STR) {
        // As in readNarrowText, the clear drops whatever the string held before or a failed
        // conversion left in it.
        if (v.str == nullptr || !ansiToUnicode(*v.str, text)) text.clear();
    } else {
        return false;
    }
    return true;
}

bool readBytes(const BFieldDefine&, const void* real, const void* value, uint8_t,
               const std::string&, void* out) {
    if (kindOf(real) != type::TYPE_BYTEARRAY) return false;
    const ByteArray* held = rawOf(value).bytes;
    // Null, invalid and zero-length arrays all count as no bytes.
    const bool none = held == nullptr || !held->isValid() || held->getLength() == 0;
    auto& bytes = *static_cast<ByteArray*>(out);
    // An invalid `out` can take no bytes, so the read succeeds only when there are none to hand
    // over.
    if (!bytes.isValid()) return none;
    if (none) {
        bytes.clear();
        return true;
    }
    return bytes.copyFrom(*held);
}

bool readRecord(const BFieldDefine&, const void* real, const void* value, uint8_t,
                const std::string&, void* out) {
    if (kindOf(real) != type::TYPE_RECORD) return false;
    const Record* held = rawOf(value).record;
    auto& record = *static_cast<Record*>(out);
    // A missing record empties `out`, children and properties both, so that nothing of an earlier
    // read stays in it.
    if (held == nullptr || !held->isValid()) {
        record.clearChildren();
        record.clearProperty();
        return true;
    }
    return record.copyFrom(*held, true);
}

bool readTable(const BFieldDefine&, const void* real, const void* value, uint8_t,
               const std::string&, void* out) {
    if (kindOf(real) != type::TYPE_TABLE) return false;
    const BTable* held = rawOf(value).table;
    auto& table = *static_cast<BTable*>(out);
    // `out` is attached to the held table instead of being filled row by row. A table that is
    // null, without data or nil detaches `out`, and that too is a successful read.
    if (held != nullptr && held->hasData() && !held->isNil()) {
        table.attach(*held);
    } else {
        table.detach();
    }
    return true;
}

// No kind is checked, because the BField takes the raw value together with its description, status
// and id. It is the one cell reader that uses `id`.
bool readField(const BFieldDefine& define, const void* real, const void* value, uint8_t status,
               const std::string& id, void* out) {
    static_cast<BField*>(out)->reset(&define, rawOf(value), id, status,
                                     *static_cast<const BMetaDefine::Field*>(real));
    return true;
}

bool readObject(const BFieldDefine& define, const void* real, const void* value, uint8_t status,
                const std::string&, void* out) {
    const std::string* text = rawOf(value).str;
    // The low status bit marks a set cell. An unset one is refused even when `value` holds a text,
    // such as the field's default, so a default never names an object.
    if (kindOf(real) != type::TYPE_STR || (status & 1) == 0 || text == nullptr) return false;
    static_cast<BObject*>(out)->reset(define.table(), *text);
    return true;
}

// Tests the type of the field definition, not that of `real`, which it ignores. Each refusal comes
// before the reset, so `out` changes only when the object is found.
bool readExistingObject(const BFieldDefine& define, const void*, const void* value, uint8_t status,
                        const std::string&, void* out) {
    const std::string* text = rawOf(value).str;
    if (define.type() != type::TYPE_STR || (status & 1) == 0 || text == nullptr) return false;
    const BTable& bound = define.table();
    // The table must have data and not be nil before objectIndex is asked; a negative index means
    // that it holds no object of this id.
    if (!bound.hasData() || bound.isNil() || bound.objectIndex(*text) < 0) return false;
    static_cast<BObject*>(out)->reset(bound, *text);
    return true;
}

// The variant is read as a char and the bits are kept by the cast: a char of -1 arrives as 255.
bool heldAsByte(const Variant& v, void* out) {
    char c = 0;
    if (!v.get(c)) return false;
    *static_cast<unsigned char*>(out) = static_cast<unsigned char>(c);
    return true;
}

// A null text leaves `out` as it was and still answers true, unlike readNarrowText, which empties
// it; a caller that reuses a string must allow for this.
bool heldAsNarrowText(const Variant& v, void* out) {
    auto& text = *static_cast<std::string*>(out);
    if (v.type() == type::TYPE_STR) {
        if (v.const_value().str != nullptr) text = *v.const_value().str;
        return true;
    }
    if (v.type() == type::TYPE_WSTR) {
        if (v.const_value().wstr != nullptr) unicodeToAnsi(*v.const_value().wstr, text);
        return true;
    }
    return false;
}

bool heldAsWideText(const Variant& v, void* out) {
    auto& text = *static_cast<std::wstring*>(out);
    if (v.type() == type::TYPE_WSTR) {
        if (v.const_value().wstr != nullptr) text = *v.const_value().wstr;
        return true;
    }
    if (v.type() == type::TYPE_STR) {
        if (v.const_value().str != nullptr) ansiToUnicode(*v.const_value().str, text);
        return true;
    }
    return false;
}

// A null array is refused here, where readBytes takes it for empty bytes.
bool heldAsBytes(const Variant& v, void* out) {
    if (v.type() != type::TYPE_BYTEARRAY || v.const_value().bytes == nullptr) return false;
    auto& bytes = *static_cast<ByteArray*>(out);
    if (bytes.isValid()) bytes.copyFrom(*v.const_value().bytes);
    return true;
}

bool heldAsRecord(const Variant& v, void* out) {
    if (v.type() != type::TYPE_RECORD || v.const_value().record == nullptr) return false;
    static_cast<Record*>(out)->copyFrom(*v.const_value().record, true);
    return true;
}

// An attribute has no row, so the field gets an empty id and a status of set, with the
// definition's own description in place of a cell's.
bool attributeAsField(const BFieldDefine& define, void* out) {
    static_cast<BField*>(out)->reset(&define, define.defaultValue().const_value(), std::string(),
                                     BField::VALUE_SET, define.define());
    return true;
}

}  // namespace tablevalues
}  // namespace kiv
