/*
 * Decodes stored field layouts and counts stored records through a cursor that moves forward only
 * after a size check succeeds. A failed read leaves the cursor in place and ends the decoding.
 */
#include "kiv.dkmcommon/slicebytes.h"

namespace kiv::dkmcommon {

bool SliceBytes::readText(std::size_t length, std::string& out) {
    // Comparing with left() avoids adding a large length to position_, which could wrap around.
    if (left() < length) return false;
    out.assign(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length;
    return true;
}

bool SliceBytes::skip(std::size_t count) {
    if (left() < count) return false;
    position_ += count;
    return true;
}

std::size_t countStoredRecords(SliceBytes bytes) {
    std::size_t count = 0;
    for (;;) {
        int64_t offset = 0;
        int16_t size = 0;
        // The cursor is a copy, so the caller's own position does not move. A head takes 10 bytes,
        // and a record counts once its head is read.
        if (!bytes.read(offset) || !bytes.read(size)) return count;
        ++count;
        // A negative count reads as an empty record, one beyond the bytes left ends the walk.
        if (size > 0 && !bytes.skip(static_cast<std::size_t>(size))) return count;
    }
}

std::size_t storedValueWidth(int type) {
    switch (type) {
        case 2:
            return 8;
        case 3:
            return 1;
        case 4:
        case 5:
            return 4;
        default:
            return 0;
    }
}

StoredLayout readStoredLayout(const unsigned char* data, std::size_t size,
                              std::vector<StoredField>& out) {
    out.clear();
    SliceBytes bytes(data, size);
    int16_t count = 0;
    if (!bytes.read(count)) return StoredLayout::kNoCount;
    // A zero or negative count runs no round and answers kRead with no fields.
    for (int i = 0; i < count; ++i) {
        uint8_t length = 0;
        StoredField field;
        int16_t type = 0;
        if (!bytes.read(length) || !bytes.readText(length, field.name) || !bytes.read(type) ||
            storedValueWidth(type) == 0) {
            // Fields read before the bad entry are dropped as well, so a malformed layout never
            // yields a partial list.
            out.clear();
            return StoredLayout::kMalformed;
        }
        field.type = type;
        out.push_back(std::move(field));
    }
    return StoredLayout::kRead;
}

}  // namespace kiv::dkmcommon
