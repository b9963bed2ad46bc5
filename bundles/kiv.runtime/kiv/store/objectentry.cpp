#include "kiv/store/objectentry.h"

#include <set>
#include <type_traits>

#include "kiv/base/bytearray.h"
#include "kiv/base/codepage.h"
#include "kiv/base/datetime.h"
#include "kiv/base/textutils.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"

namespace kiv {

using data::Variant;
using type::DATA_TYPE;

namespace {

bool isNilValue(DATA_TYPE type, const Variant::Value& v) {
    switch (type) {
        case type::TYPE_STR:
            return v.str == nullptr;
        case type::TYPE_WSTR:
            return v.wstr == nullptr || v.wstr == &nil_wstring();
        case type::TYPE_BYTEARRAY:
            return v.bytes == nullptr || v.bytes == &ByteArray::nil();
        case type::TYPE_RECORD:
            return v.record == nullptr || v.record == &data::Record::nil();
        case type::TYPE_TABLE:
            return v.table == nullptr || v.table == &BTable::nil() || !v.table->hasData();
        default:
            return false;
    }
}

void releaseSlot(DATA_TYPE type, Variant::Value& slot, TextPool& texts) {
    switch (type) {
        case type::TYPE_STR:
            if (slot.str != nullptr) texts.narrow.release(slot.str);
            break;
        case type::TYPE_WSTR:
            if (slot.wstr != nullptr && slot.wstr != &nil_wstring()) texts.wide.release(slot.wstr);
            break;
        case type::TYPE_BYTEARRAY:
            if (slot.bytes != &ByteArray::nil()) delete slot.bytes;
            break;
        case type::TYPE_RECORD:
            data::Record::release(slot.record);
            break;
        case type::TYPE_TABLE:
            // The slot's handle is the creator of its copy: deleting it frees the copy.
            if (slot.table != &BTable::nil()) delete slot.table;
            break;
        default:
            break;
    }
    slot = Variant::Value{};
}

template <class Text>
bool storeText(const Text* value, bool isNil, Text*& slot, TextSlab<Text>& texts) {
    if (isNil) {
        const bool had = slot != nullptr;
        if (had) texts.release(slot);
        slot = nullptr;
        return had;
    }
    if (slot == nullptr) {
        slot = texts.make();
        *slot = *value;
        return true;
    }
    if (*slot == *value) return false;
    *slot = *value;
    return true;
}

bool storeSame(DATA_TYPE type, const Variant::Value& value, Variant::Value& slot, bool& changed,
               TextPool& texts) {
    const bool nil = isNilValue(type, value);
    switch (type) {
        case type::TYPE_STR:
            changed = storeText(value.str, nil, slot.str, texts.narrow);
            return true;
        case type::TYPE_WSTR:
            changed =
                storeText(value.wstr, nil || value.wstr == &nil_wstring(), slot.wstr, texts.wide);
            return true;
        case type::TYPE_BYTEARRAY:
            changed = true;
            if (nil) {
                releaseSlot(type, slot, texts);
            } else if (slot.bytes == nullptr) {
                slot.bytes = new ByteArray;
                slot.bytes->create(value.bytes);
            } else if (slot.bytes != value.bytes) {
                slot.bytes->create(value.bytes);
            }
            return true;
        case type::TYPE_RECORD:
            changed = true;
            if (nil) {
                releaseSlot(type, slot, texts);
            } else if (slot.record == nullptr) {
                data::Record& copy = value.record->clone();
                slot.record = copy.isValid() ? &copy : nullptr;
            } else if (slot.record != value.record) {
                slot.record->copyFrom(*value.record, true);
            }
            return true;
        case type::TYPE_TABLE:
            changed = true;
            if (nil) {
                releaseSlot(type, slot, texts);
                return true;
            }
            if (slot.table == value.table) return true;
            if (slot.table == nullptr) slot.table = new BTable;
            return slot.table->copyFrom(*value.table);
        default:
            changed = slot.u64 != value.u64;
            slot.u64 = value.u64;
            return true;
    }
}

template <class T, class Member>
bool entryConvertInto(const Variant& from, Variant::Value& slot, Member member, bool& changed) {
    T out = slot.*member;
    if (!from.get(out)) return false;
    changed = !(out == slot.*member);
    slot.*member = out;
    return true;
}

template <class T>
bool convertPacked(const Variant& from, T start, Variant::Value& slot, bool& changed) {
    T out = start;
    if (!from.get(out)) return false;
    if constexpr (std::is_same_v<T, DateTime>) {
        changed = slot.i64 != out.value();
        slot.i64 = out.value();
    } else {
        changed = slot.i32 != out.value();
        slot.i32 = out.value();
    }
    return true;
}

bool storeConverted(DATA_TYPE kind, const Variant::Value& value, DATA_TYPE type,
                    Variant::Value& slot, bool& changed, TextPool& texts) {
    changed = false;
    Variant from;
    from.attach(kind, value);
    bool ok = false;
    switch (type) {
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
            ok = entryConvertInto<unsigned char>(from, slot, &Variant::Value::b, changed);
            break;
        case type::TYPE_UINT16:
            ok = entryConvertInto<unsigned short>(from, slot, &Variant::Value::u16, changed);
            break;
        case type::TYPE_INT16:
            ok = entryConvertInto<short>(from, slot, &Variant::Value::i16, changed);
            break;
        case type::TYPE_UINT32:
            ok = entryConvertInto<unsigned int>(from, slot, &Variant::Value::u32, changed);
            break;
        case type::TYPE_INT32:
            ok = entryConvertInto<int>(from, slot, &Variant::Value::i32, changed);
            break;
        case type::TYPE_UINT64:
            ok = entryConvertInto<unsigned long long>(from, slot, &Variant::Value::u64, changed);
            break;
        case type::TYPE_INT64:
            ok = entryConvertInto<long long>(from, slot, &Variant::Value::i64, changed);
            break;
        case type::TYPE_BOOL:
            ok = entryConvertInto<bool>(from, slot, &Variant::Value::bl, changed);
            break;
        case type::TYPE_DOUBLE:
            ok = entryConvertInto<double>(from, slot, &Variant::Value::d, changed);
            break;
        case type::TYPE_FLOAT:
            ok = entryConvertInto<float>(from, slot, &Variant::Value::f, changed);
            break;
        case type::TYPE_DATE:
            ok = convertPacked(from, Date(101), slot, changed);
            break;
        case type::TYPE_TIME:
            ok = convertPacked(from, Time(0), slot, changed);
            break;
        case type::TYPE_DATETIME:
            ok = convertPacked(from, DateTime(101000000000LL), slot, changed);
            break;
        case type::TYPE_STR:
            if (kind != type::TYPE_WSTR) break;
            ok = true;
            changed = true;
            if (isNilValue(kind, value)) {
                releaseSlot(type, slot, texts);
            } else {
                if (slot.str == nullptr) slot.str = texts.narrow.make();
                unicodeToAnsi(*value.wstr, *slot.str);
            }
            break;
        case type::TYPE_WSTR:
            if (kind != type::TYPE_STR) break;
            ok = true;
            changed = true;
            if (isNilValue(kind, value)) {
                releaseSlot(type, slot, texts);
            } else {
                if (slot.wstr == nullptr) slot.wstr = texts.wide.make();
                ansiToUnicode(*value.str, *slot.wstr);
            }
            break;
        default:
            break;
    }
    // The value stays the caller's.
    from.detach();
    return ok;
}

}  // namespace

unsigned fixedWidthOf(DATA_TYPE type) {
    return type == type::TYPE_ENUM ? 0 : type::valueWidth(type);
}

void clearCell(FieldCell& cell, DATA_TYPE type, TextPool& texts) {
    cell.status = 0;
    releaseSlot(type, cell.value, texts);
}

bool storeCellValue(DATA_TYPE kind, const Variant::Value& value, DATA_TYPE type,
                    Variant::Value& slot, bool& changed, TextPool& texts) {
    if (kind == type) return storeSame(type, value, slot, changed, texts);
    return storeConverted(kind, value, type, slot, changed, texts);
}

bool hasRepeatedId(const std::vector<std::string>& ids) {
    std::set<std::string> seen;
    for (const std::string& id : ids) {
        if (!seen.insert(id).second) return true;
    }
    return false;
}

}  // namespace kiv
