#include "kiv/tasks/runlatervaluekey.h"

#include <cmath>
#include <functional>
#include <string>
#include <string_view>

#include "kiv/base/bytearray.h"
#include "kiv/data/array.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"

namespace kiv {

namespace {

// The value's hash offset by its kind: numbers counted up keep hashes counted up, which the
// index places two to a pair of slots.
size_t mix(size_t kind, size_t value) {
    constexpr size_t kKindStride = 0x9E3779B97F4A7C15ull;
    return std::hash<size_t>()(value) + kind * kKindStride;
}

size_t hashFloating(double value) {
    if (std::isnan(value)) return static_cast<size_t>(-1);
    if (value == 0.0) return 0;  // 0.0 and -0.0 compare equal
    return std::hash<double>()(value);
}

// What a handle kind refers to; the same object for values that compare equal.
const void* identityOf(const data::Variant& value) {
    const data::Variant::Value& v = value.const_value();
    switch (value.type()) {
        case type::TYPE_COMPONENT:
            return v.component;
        case type::TYPE_TABLE:
            return v.table ? static_cast<const void*>(v.table->data()) : nullptr;
        case type::TYPE_TREE:
            return v.tree ? static_cast<const void*>(v.tree->object()) : nullptr;
        case type::TYPE_RECORDREF:
            return v.recordRef && v.recordRef->alive() ? v.recordRef->record() : nullptr;
        case type::TYPE_ARRAY:
            return v.array && v.array->isValid() ? v.array->core() : nullptr;
        default:
            return nullptr;
    }
}

}  // namespace

bool isCoalescableRunLaterValue(const data::Variant& value) {
    const data::Variant::Value& v = value.const_value();
    switch (value.type()) {
        case type::TYPE_RECORD:
            return false;
        case type::TYPE_STR:
            return v.str != nullptr;
        case type::TYPE_WSTR:
            return v.wstr != nullptr;
        case type::TYPE_BYTEARRAY:
            return v.bytes != nullptr;
        default:
            return true;
    }
}

size_t runLaterValueHash(const data::Variant& value) {
    const data::Variant::Value& v = value.const_value();
    const size_t kind = static_cast<size_t>(value.type() + 1);
    switch (value.type()) {
        case type::TYPE_CHAR:
        case type::TYPE_BYTE:
        case type::TYPE_BOOL:
            return mix(kind, v.b);
        case type::TYPE_UINT16:
        case type::TYPE_INT16:
            return mix(kind, v.u16);
        case type::TYPE_UINT32:
        case type::TYPE_INT32:
        case type::TYPE_ENUM:
        case type::TYPE_DATE:
        case type::TYPE_TIME:
            return mix(kind, v.u32);
        case type::TYPE_UINT64:
        case type::TYPE_INT64:
        case type::TYPE_DATETIME:
            return mix(kind, static_cast<size_t>(v.u64));
        case type::TYPE_DOUBLE:
            return mix(kind, hashFloating(v.d));
        case type::TYPE_FLOAT:
            return mix(kind, hashFloating(v.f));
        case type::TYPE_STR:
            return mix(kind, v.str ? std::hash<std::string>()(*v.str) : 0);
        case type::TYPE_WSTR:
            return mix(kind, v.wstr ? std::hash<std::wstring>()(*v.wstr) : 0);
        case type::TYPE_BYTEARRAY: {
            if (v.bytes == nullptr || v.bytes->getLength() == 0) return mix(kind, 0);
            const char* bytes = reinterpret_cast<const char*>(v.bytes->getBuffer());
            return mix(
                kind, std::hash<std::string_view>()(std::string_view(bytes, v.bytes->getLength())));
        }
        default:
            return mix(kind, reinterpret_cast<size_t>(identityOf(value)));
    }
}

}  // namespace kiv
