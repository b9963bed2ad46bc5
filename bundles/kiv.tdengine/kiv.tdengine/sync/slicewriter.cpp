/*
 * Turns field descriptions and stored cells into the packed bytes of a layout and of chunk
 * records. Records gather in one growing block, either value by value between beginRecord and
 * endRecord or whole through record; both ways share write, so the format is the same. Room is
 * secured before write runs, which itself checks nothing. Once take has moved written bytes out,
 * the next record starts a new block. The field list is held by reference, so it must outlive the
 * writer and keep its order.
 */
#include "kiv.tdengine/sync/slicewriter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "kiv/base/bytearray.h"

namespace kiv::tdengine {

namespace {

// A position and the widest value.
constexpr std::size_t kMostValueBytes = sizeof(int16_t) + sizeof(double);

// A double truncated toward zero into the integer type's range; NaN gives 0.
template <class T>
T truncated(double value) {
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(value)) return 0;
    if (value <= static_cast<double>(std::numeric_limits<T>::min())) {
        return std::numeric_limits<T>::min();
    }
    // For int64_t the maximum rounds up to 9223372036854775808.0 as a double, one past the range,
    // so only >= keeps that value away from the cast.
    if (value >= static_cast<double>(std::numeric_limits<T>::max())) {
        return std::numeric_limits<T>::max();
    }
    return static_cast<T>(value);
}

}  // namespace

int16_t syncTypeOf(const std::string& typeText) {
    if (typeText == "double") return kSyncDouble;
    if (typeText == "bool") return kSyncBool;
    // 16-bit types are widened here, so write needs no 16-bit case. The match is exact; a text not
    // listed gives 0.
    if (typeText == "int32" || typeText == "int16") return kSyncInt32;
    if (typeText == "uint32" || typeText == "uint16") return kSyncUInt32;
    return 0;
}

// Raw memory is appended, so numbers take the machine's byte order. One double field named "ab"
// gives 2 + 1 + 2 + 2 = 7 bytes. The length is a single byte, so names must keep to
// kMaxSyncNameBytes.
std::vector<unsigned char> layoutBytes(const std::vector<SyncField>& fields) {
    std::vector<unsigned char> out;
    const auto put = [&out](const void* data, std::size_t size) {
        const auto* raw = static_cast<const unsigned char*>(data);
        out.insert(out.end(), raw, raw + size);
    };
    const auto count = static_cast<int16_t>(fields.size());
    put(&count, sizeof(count));
    for (const SyncField& field : fields) {
        const auto length = static_cast<uint8_t>(field.name.size());
        put(&length, 1);
        put(field.name.data(), length);
        put(&field.type, sizeof(field.type));
    }
    return out;
}

ChunkWriter::~ChunkWriter() {
    std::free(block_);
}

void ChunkWriter::grow(std::size_t wanted) {
    // At least doubling keeps the copies few: with 256 bytes of room, a wish for 300 gives 512.
    const std::size_t room = std::max(wanted, std::max<std::size_t>(2 * room_, 256));
    auto* block = static_cast<unsigned char*>(std::realloc(block_, room));
    // Thrown before block_ changes: the old block is still valid and the destructor frees it.
    if (block == nullptr) throw std::bad_alloc();
    block_ = block;
    room_ = room;
}

template <class T>
void ChunkWriter::put(T value) {
    if (used_ + sizeof(T) > room_) grow(used_ + sizeof(T));
    std::memcpy(block_ + used_, &value, sizeof(T));
    used_ += sizeof(T);
}

// An upper bound, as absent cells and narrower types take less: 4096 records of ten fields ask for
// 4096 * 110 = 450560 bytes beyond those used.
void ChunkWriter::reserveRecords(std::size_t records) {
    // Offset and byte count, then a position and at most eight bytes per field.
    const std::size_t wanted = used_ + records * (10 + fields_.size() * 10);
    if (wanted > room_) grow(wanted);
}

void ChunkWriter::take(ByteArray& out) {
    // Leaves early so that realloc is never asked for zero bytes; a block already reserved stays
    // for the next records.
    if (used_ == 0) {
        out.create(0u);
        return;
    }
    // The room left is given back; shrinking keeps the block where it is.
    auto* block = static_cast<unsigned char*>(std::realloc(block_, used_));
    // A failed shrink leaves the old block intact, so it is handed over with its spare room.
    if (block == nullptr) block = block_;
    out.attach(block, static_cast<unsigned int>(used_));
    // The array holds the block now; forgetting it here keeps the destructor from freeing it too.
    block_ = nullptr;
    room_ = used_ = sizeAt_ = 0;
}

void ChunkWriter::beginRecord(long long offset) {
    put(static_cast<int64_t>(offset));
    // Kept as an offset, not a pointer, because a later value may grow and so move the block.
    sizeAt_ = used_;
    put(static_cast<int16_t>(0));
}

std::size_t ChunkWriter::write(unsigned char* at, std::size_t position, int16_t type,
                               const StoredNumber& number) {
    const auto field = static_cast<int16_t>(position);
    std::memcpy(at, &field, sizeof(field));
    at += sizeof(field);
    const auto store = [at](auto value) {
        std::memcpy(at, &value, sizeof(value));
        return sizeof(field) + sizeof(value);
    };
    const double real = number.isReal ? number.real : static_cast<double>(number.whole);
    switch (type) {
        case kSyncDouble:
            return store(real);
        case kSyncBool:
            return store(
                static_cast<uint8_t>(number.isReal ? number.real != 0 : number.whole != 0));
        case kSyncInt32:
            // Reals are clamped, whole numbers keep their low 32 bits: 3e9 as a real gives
            // 2147483647, 4294967295 as a whole number gives -1.
            return store(number.isReal ? truncated<int32_t>(real)
                                       : static_cast<int32_t>(static_cast<uint32_t>(number.whole)));
        default:
            // Going through int64_t lets a negative real wrap as a whole number does: -1.0 gives
            // 4294967295.
            return store(number.isReal ? static_cast<uint32_t>(truncated<int64_t>(real))
                                       : static_cast<uint32_t>(number.whole));
    }
}

void ChunkWriter::value(std::size_t position, const StoredNumber& number) {
    if (used_ + kMostValueBytes > room_) grow(used_ + kMostValueBytes);
    used_ += write(block_ + used_, position, fields_[position].type, number);
}

void ChunkWriter::record(long long offset, const std::vector<StoredNumber>& cells,
                         const std::vector<char>& present) {
    const std::size_t count = std::min({cells.size(), present.size(), fields_.size()});
    constexpr std::size_t kHeadBytes = sizeof(int64_t) + sizeof(int16_t);
    const std::size_t most = used_ + kHeadBytes + count * kMostValueBytes;
    // Must come before head is taken, since growing may move the block.
    if (most > room_) grow(most);
    // The block stays put for the record: its offset, values and then byte count are written
    // through local cursors.
    unsigned char* const head = block_ + used_;
    const auto stamp = static_cast<int64_t>(offset);
    std::memcpy(head, &stamp, sizeof(stamp));
    unsigned char* const start = head + kHeadBytes;
    unsigned char* at = start;
    const SyncField* const fields = fields_.data();
    const StoredNumber* const numbers = cells.data();
    const char* const there = present.data();
    for (std::size_t i = 0; i < count; ++i) {
        if (there[i]) at += write(at, i, fields[i].type, numbers[i]);
    }
    // Known only after the values: a double and a bool give 10 + 3 = 13. With kMaxSyncFields
    // fields it is at most 30000, which still fits int16_t.
    const auto size = static_cast<int16_t>(at - start);
    std::memcpy(head + sizeof(stamp), &size, sizeof(size));
    used_ += static_cast<std::size_t>(at - head);
}

void ChunkWriter::endRecord() {
    const auto size = static_cast<int16_t>(used_ - sizeAt_ - sizeof(int16_t));
    std::memcpy(block_ + sizeAt_, &size, sizeof(size));
}

}  // namespace kiv::tdengine
