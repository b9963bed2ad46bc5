#include "kiv/base/crc32.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace kiv {

namespace {

// Eight tables for slicing-by-8: table k gives the register change of a byte followed by k zero
// bytes, so that eight bytes are folded with eight look-ups.
using Tables = std::array<std::array<uint32_t, 256>, 8>;

constexpr Tables makeTables() {
    Tables tables{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][i] = c;
    }
    for (uint32_t i = 0; i < 256; ++i) {
        for (int t = 1; t < 8; ++t) {
            const uint32_t previous = tables[t - 1][i];
            tables[t][i] = (previous >> 8) ^ tables[0][previous & 0xFF];
        }
    }
    return tables;
}

constexpr Tables kTables = makeTables();

uint32_t update(uint32_t crc, const unsigned char* data, unsigned length) {
    while (length >= 8) {
        uint32_t low = 0;
        uint32_t high = 0;
        std::memcpy(&low, data, 4);
        std::memcpy(&high, data + 4, 4);
        if constexpr (__BYTE_ORDER__ == __ORDER_BIG_ENDIAN__) {
            low = __builtin_bswap32(low);
            high = __builtin_bswap32(high);
        }
        low ^= crc;
        crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^
              kTables[5][(low >> 16) & 0xFF] ^ kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^
              kTables[2][(high >> 8) & 0xFF] ^ kTables[1][(high >> 16) & 0xFF] ^
              kTables[0][high >> 24];
        data += 8;
        length -= 8;
    }
    while (length-- > 0) crc = kTables[0][(crc ^ *data++) & 0xFF] ^ (crc >> 8);
    return crc;
}

}  // namespace

unsigned crc32(const unsigned char* data, unsigned length) {
    if (data == nullptr || length == 0) return 0;
    return update(0xFFFFFFFFu, data, length) ^ 0xFFFFFFFFu;
}

unsigned crc32From(unsigned start, const unsigned char* data, unsigned length) {
    if (data == nullptr) length = 0;
    return update(start, data, length) ^ 0xFFFFFFFFu;
}

}  // namespace kiv
