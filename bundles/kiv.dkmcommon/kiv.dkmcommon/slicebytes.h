#pragma once
// The two byte layouts a synchronisation client sends for a chart slice (little-endian): the
// stored field layout and the stored data chunks. Readers check every size against the bytes
// left; they never allocate by an announced count.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace kiv::dkmcommon {

// A bounded little-endian cursor over bytes it does not own.
class SliceBytes {
public:
    SliceBytes(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    std::size_t left() const { return size_ - position_; }
    template <class T>
    bool read(T& out) {
        if (left() < sizeof(T)) return false;
        std::memcpy(&out, data_ + position_, sizeof(T));
        position_ += sizeof(T);
        return true;
    }
    bool readText(std::size_t length, std::string& out);
    bool skip(std::size_t count);

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// One stored field: its name and type code (2 double, 3 bool, 4 int32, 5 uint32).
struct StoredField {
    std::string name;
    int type = 0;
};

// The width of a stored value of the type code; 0 for a code outside 2..5.
std::size_t storedValueWidth(int type);

// Stored field layout: int16 count, then per field a uint8 name length, the UTF-8 name and
// the int16 type code.
enum class StoredLayout {
    kRead,      // the fields were read
    kNoCount,   // not even the count: no fields, not an error
    kMalformed  // a short entry or a type outside 2..5
};
StoredLayout readStoredLayout(const unsigned char* data, std::size_t size,
                              std::vector<StoredField>& out);

// The records a walk of the chunk from the cursor's position would meet (their heads only).
std::size_t countStoredRecords(SliceBytes bytes);

// Walks the records of a stored data chunk: per record an int64 time offset and an int16 byte
// count, then (position int16, value) pairs. `readValue(offset, position, bytes, remaining)`
// reads one value of the field at the position (below `fieldCount`) and answers false to end
// the chunk; `recordDone(offset)` follows every record, also one that ended the chunk. A count
// beyond the bytes left, a short read or a position outside the fields ends the chunk. Answers
// the last record's offset, -1 when there was none.
template <class ReadValue, class RecordDone>
long long walkStoredChunk(SliceBytes& bytes, std::size_t fieldCount, ReadValue&& readValue,
                          RecordDone&& recordDone) {
    long long last = -1;
    for (;;) {
        int64_t offset = 0;
        int16_t size = 0;
        if (!bytes.read(offset) || !bytes.read(size)) break;
        last = offset;
        bool ended = static_cast<std::size_t>(size < 0 ? 0 : size) > bytes.left();
        int remaining = ended ? 0 : size;
        while (remaining > 0) {
            int16_t position = 0;
            if (!bytes.read(position)) {
                ended = true;
                break;
            }
            remaining -= 2;
            if (position < 0 || static_cast<std::size_t>(position) >= fieldCount ||
                !readValue(last, static_cast<std::size_t>(position), bytes, remaining)) {
                ended = true;
                break;
            }
        }
        recordDone(last);
        if (ended) break;
    }
    return last;
}

}  // namespace kiv::dkmcommon
