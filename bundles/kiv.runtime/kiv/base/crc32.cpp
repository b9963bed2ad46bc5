#include "kiv/base/crc32.h"

#include <array>
#include <cstdint>

namespace kiv {

namespace {

constexpr std::array<uint32_t, 256> makeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kTable = makeTable();

}  // namespace

unsigned crc32(const unsigned char* data, unsigned length) {
    if (data == nullptr || length == 0) return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned i = 0; i < length; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

unsigned crc32From(unsigned start, const unsigned char* data, unsigned length) {
    uint32_t crc = start;
    for (unsigned i = 0; i < length; ++i) crc = kTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

}  // namespace kiv
