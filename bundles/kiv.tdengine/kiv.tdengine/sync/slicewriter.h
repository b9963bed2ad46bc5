#pragma once
// Writes the two byte layouts a chart slice reads (little-endian): the stored field layout
// (int16 count; per field a uint8 name length, the UTF-8 name and an int16 type code) and the
// data chunks (per record an int64 offset, an int16 byte count, then int16 position and value
// pairs), each chunk written into the block it is sent in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kiv {
class ByteArray;
}

namespace kiv::tdengine {

// Type codes of stored values: double, bool, int32, uint32.
enum SyncType : int16_t {
    kSyncDouble = 2,
    kSyncBool = 3,
    kSyncInt32 = 4,
    kSyncUInt32 = 5,
};

// So many fields a record can carry within its int16 byte count.
constexpr std::size_t kMaxSyncFields = 3000;
constexpr std::size_t kMaxSyncNameBytes = 255;

struct SyncField {
    std::string name;
    int16_t type = kSyncDouble;
};

// The code a definition's type text is sent with ("int16" and "uint16" as their 32-bit
// codes); 0 for a text that carries no number.
int16_t syncTypeOf(const std::string& typeText);

std::vector<unsigned char> layoutBytes(const std::vector<SyncField>& fields);

// A stored cell read as a number.
struct StoredNumber {
    bool isReal = false;
    double real = 0;
    long long whole = 0;
};

// Appends records to a growing block of the C allocator (never cleared before it is written);
// a record without values is written with size 0. take() hands the block over as it is.
class ChunkWriter {
public:
    explicit ChunkWriter(const std::vector<SyncField>& fields) : fields_(fields) {}
    ~ChunkWriter();
    ChunkWriter(const ChunkWriter&) = delete;
    ChunkWriter& operator=(const ChunkWriter&) = delete;

    // Room for so many records of every field without growing.
    void reserveRecords(std::size_t records);

    void beginRecord(long long offset);
    // The value of the field at the position, in the field's type.
    void value(std::size_t position, const StoredNumber& number);
    void endRecord();
    // A whole record at once: the value of each field whose cell is present, in field order.
    void record(long long offset, const std::vector<StoredNumber>& cells,
                const std::vector<char>& present);

    // The bytes written since the last take.
    std::size_t size() const { return used_; }
    // Those bytes, moved into the array without a copy; the writer begins anew, empty.
    void take(ByteArray& out);

private:
    template <class T>
    void put(T value);
    void grow(std::size_t wanted);
    // Writes the position and the value in the field's type at `at`; the bytes written.
    static std::size_t write(unsigned char* at, std::size_t position, int16_t type,
                             const StoredNumber& number);

    const std::vector<SyncField>& fields_;
    unsigned char* block_ = nullptr;  // the first used_ bytes are written; the rest is room
    std::size_t room_ = 0;
    std::size_t used_ = 0;
    std::size_t sizeAt_ = 0;
};

}  // namespace kiv::tdengine
