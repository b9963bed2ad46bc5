// Typed value access of a table's cells, with field paths into bound tables.

#include "kiv/base/codepage.h"
#include "kiv/store/bfield.h"
#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/ibtableeventhandler.h"
#include "kiv/store/iprovider.h"
#include "kiv/store/tableobjectimpl.h"

namespace kiv {

using data::Variant;

bool BTable::followPath(int index, const std::wstring& field, const BTable*& target,
                        int& targetIndex, std::wstring& rest) const {
    const size_t dot = field.find(L'.');
    if (dot == std::wstring::npos) return false;
    const std::wstring head = field.substr(0, dot);
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    const BFieldDefine* define = store()->getValue(index, head, id, value, status, nullptr);
    if (define == nullptr || define->type() != type::TYPE_STR || (status & 1) == 0 ||
        value.str == nullptr) {
        return false;
    }
    target = &define->table();
    targetIndex = target->objectIndex(*value.str);
    rest = field.substr(dot + 1);
    return true;
}

bool BTable::writeValue(int index, const std::wstring& field, int kind, const void* raw) {
    IProvider* provider = store();
    if (provider == nullptr || index == kAttributeRow || index < 0 || index >= provider->count()) {
        return false;
    }
    const auto& value = *static_cast<const Variant::Value*>(raw);
    // A path write is refused on a read-only table as a direct write is.
    if (isReadOnly()) return false;
    if (!provider->metaDefine().find(field).isValid()) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        if (!followPath(index, field, target, targetIndex, rest)) return false;
        if (!target->hasData() || target->isNil() || targetIndex < 0) return false;
        // The bound table checks its own flag and logs its own write.
        if (!const_cast<BTable*>(target)->writeValue(targetIndex, rest, kind, raw)) return false;
        if (IBTableEventHandler* h = handler()) h->onValueChanged(provider->objectId(index), field);
        return true;
    }
    const std::string id = provider->objectId(index);
    IBTableEventHandler* h = handler();
    if (h != nullptr) h->logModifyObject(id, field);
    bool changed = false;
    if (provider->setValue(index, field, static_cast<type::DATA_TYPE>(kind), value, changed) ==
        nullptr) {
        return false;
    }
    if (changed && h != nullptr) h->onValueChanged(id, field);
    return true;
}

namespace {

// The default value read as the field's type; none when it is of another type.
Variant::Value defaultOf(const BFieldDefine& define) {
    const Variant& value = define.defaultValue();
    return value.type() == define.type() ? value.const_value() : Variant::Value{};
}

Variant::Value rawOf(long long v) {
    Variant::Value value{};
    value.i64 = v;
    return value;
}

}  // namespace

bool BTable::setValue(int index, const std::wstring& field, int value) {
    Variant::Value raw{};
    raw.i32 = value;
    return writeValue(index, field, type::TYPE_INT32, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, long long value) {
    const Variant::Value raw = rawOf(value);
    return writeValue(index, field, type::TYPE_INT64, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, double value) {
    Variant::Value raw{};
    raw.d = value;
    return writeValue(index, field, type::TYPE_DOUBLE, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, bool value) {
    Variant::Value raw{};
    raw.bl = value;
    return writeValue(index, field, type::TYPE_BOOL, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, const std::string& value) {
    Variant::Value raw{};
    raw.str = const_cast<std::string*>(&value);
    return writeValue(index, field, type::TYPE_STR, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, const std::wstring& value) {
    Variant::Value raw{};
    raw.wstr = const_cast<std::wstring*>(&value);
    return writeValue(index, field, type::TYPE_WSTR, &raw);
}

bool BTable::setValue(int index, const std::wstring& field, const char* value) {
    return value != nullptr && setValue(index, field, std::string(value));
}

bool BTable::setValue(int index, const std::wstring& field, const wchar_t* value) {
    return value != nullptr && setValue(index, field, std::wstring(value));
}

bool BTable::setValue(int index, const std::wstring& field, const BField& value) {
    const bool has = (value.editStatus() & 1) != 0;
    const Variant::Value raw = value.value();
    return writeValue(index, field, has ? value.type() : type::TYPE_UNKNOW, &raw);
}

bool BTable::getValue(int index, const std::wstring& field, BField& out) const {
    IProvider* provider = store();
    if (provider == nullptr || index < 0 || index >= provider->count()) return false;
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    const BMetaDefine::Field* real = nullptr;
    const BFieldDefine* define = provider->getValue(index, field, id, value, status, &real);
    if (define == nullptr) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        return followPath(index, field, target, targetIndex, rest) &&
               target->getValue(targetIndex, rest, out);
    }
    if ((status & 1) == 0) value = defaultOf(*define);
    out.reset(define, value, id, status, real != nullptr ? *real : define->define());
    return true;
}

bool BTable::readText(int index, const std::wstring& field, bool wide, void* out) const {
    IProvider* provider = store();
    if (provider == nullptr || index < 0 || index >= provider->count()) return false;
    std::string id;
    Variant::Value value{};
    uint8_t status = 0;
    const BFieldDefine* define = provider->getValue(index, field, id, value, status, nullptr);
    if (define == nullptr) {
        const BTable* target = nullptr;
        int targetIndex = -1;
        std::wstring rest;
        return followPath(index, field, target, targetIndex, rest) &&
               target->readText(targetIndex, rest, wide, out);
    }
    if ((status & 1) == 0) value = defaultOf(*define);
    const type::DATA_TYPE kind = define->type();
    // Only text cells read into a string.
    if (kind != type::TYPE_STR && kind != type::TYPE_WSTR) return false;
    if (wide) {
        auto& text = *static_cast<std::wstring*>(out);
        if (kind == type::TYPE_WSTR) {
            text = value.wstr != nullptr ? *value.wstr : std::wstring();
        } else if (value.str == nullptr || !ansiToUnicode(*value.str, text)) {
            text.clear();
        }
    } else {
        auto& text = *static_cast<std::string*>(out);
        if (kind == type::TYPE_STR) {
            text = value.str != nullptr ? *value.str : std::string();
        } else if (value.wstr == nullptr || !unicodeToAnsi(*value.wstr, text)) {
            text.clear();
        }
    }
    return true;
}

bool BTable::getValue(int index, const std::wstring& field, std::string& out) const {
    return readText(index, field, false, &out);
}

bool BTable::getValue(int index, const std::wstring& field, std::wstring& out) const {
    return readText(index, field, true, &out);
}

}  // namespace kiv
