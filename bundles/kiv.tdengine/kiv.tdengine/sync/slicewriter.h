#pragma once
// Writes the two byte layouts a chart slice reads (little-endian): the stored field layout
// (int16 count; per field a uint8 name length, the UTF-8 name and an int16 type code) and the
// data chunks (per record an int64 offset, an int16 byte count, then int16 position and value
// pairs).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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

// Appends records to one growing buffer; a record without values is written with size 0.
class ChunkWriter {
public:
    explicit ChunkWriter(const std::vector<SyncField>& fields) : fields_(fields) {}

    // Room for so many records of every field without growing.
    void reserveRecords(std::size_t records);

    void beginRecord(long long offset);
    // The value of the field at the position, in the field's type.
    void value(std::size_t position, const StoredNumber& number);
    void endRecord();

    // The bytes written so far.
    std::size_t size() const { return used_; }
    std::vector<unsigned char>& bytes();

private:
    template <class T>
    void put(T value);

    const std::vector<SyncField>& fields_;
    std::vector<unsigned char> bytes_;  // the first used_ are written; the rest is room
    std::size_t used_ = 0;
    std::size_t sizeAt_ = 0;
};

}  // namespace kiv::tdengine
