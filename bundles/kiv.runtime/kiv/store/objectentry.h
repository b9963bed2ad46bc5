#pragma once
// One object of the built-in store (its id and information word) and the cells of a column.

#include <cstdint>
#include <string>
#include <vector>

#include "kiv/data/variant.h"
#include "kiv/store/hugeblocks.h"
#include "kiv/store/textpool.h"

namespace kiv {

// One value of one object; status bit 0: holds a value, bit 1: replaced after the first value.
struct FieldCell {
    uint8_t status = 0;
    data::Variant::Value value{};
};

// The status after a write: holds a value, replaced when it held one before.
inline uint8_t statusAfterWrite(uint8_t old) {
    return static_cast<uint8_t>(((old & 1) << 1) | 1);
}

// Owned values by the field's value type: string, wstring, bytearray, record and table; texts
// go back to the store's pool. Shared nil values count as no value and are never released.
void clearCell(FieldCell& cell, type::DATA_TYPE type, TextPool& texts);
// True for the value types whose cells own what they point at. Asked at every cell write.
inline bool ownsValue(type::DATA_TYPE type) {
    switch (type) {
        case type::TYPE_STR:
        case type::TYPE_WSTR:
        case type::TYPE_BYTEARRAY:
        case type::TYPE_RECORD:
        case type::TYPE_TABLE:
            return true;
        default:
            return false;
    }
}
// The bytes after the kind byte in a cell's binary form for a fixed-width value type; 0 for
// every other type (an enumeration is written as its kind byte alone).
unsigned fixedWidthOf(type::DATA_TYPE type);
// Stores a value of any kind into a slot of the type, converting where the kinds differ; a text
// slot takes its text from the pool.
bool storeCellValue(type::DATA_TYPE kind, const data::Variant::Value& value, type::DATA_TYPE type,
                    data::Variant::Value& slot, bool& changed, TextPool& texts);

// True when an id occurs twice: such a list could not be found again by id nor read back.
bool hasRepeatedId(const std::vector<std::string>& ids);

// The cells of one column, one per object in object order; a large column on huge pages.
using FieldColumn = std::vector<FieldCell, HugeBlockAllocator<FieldCell>>;

struct ObjectEntry {
    std::string id;
    uint32_t information = 0;
};

// What the store keeps of each object apart, in a small array that stays in cache.
enum ObjectState : uint8_t {
    // Set at the first write to any cell of the object: until then it has no edit status.
    OBJECT_WRITTEN = 1,
    // The object's id is empty: its cells refuse writes.
    OBJECT_NO_ID = 2,
    // The object's id is a GUID text read from a form and held as its packed bytes in the id
    // index; ObjectEntry::id is empty until the text is first asked for.
    OBJECT_ID_PACKED = 4,
    // The object's id is a text of 36 characters still only in the form a read kept; its
    // string is made when first asked for, the id indexed when the index is first needed.
    OBJECT_ID_IN_FORM = 8,
};

}  // namespace kiv
