#include "kiv/support/checksum.h"

#include <array>
#include <cstring>

#include "kiv/base/crc32.h"

namespace kiv {

namespace {

// CRC-8/MAXIM: polynomial 0x31 reflected (0x8C), initial value 0, no final exclusive-or.
constexpr std::array<unsigned char, 256> makeCrc8Table() {
    std::array<unsigned char, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned value = i;
        for (int bit = 0; bit < 8; ++bit) value = (value & 1u) ? (value >> 1) ^ 0x8Cu : value >> 1;
        table[i] = static_cast<unsigned char>(value);
    }
    return table;
}

constexpr std::array<unsigned char, 256> kCrc8Table = makeCrc8Table();

}  // namespace

unsigned getCRC32(const std::string& text) {
    return getCRC32(text.c_str());
}

unsigned getCRC32(const char* text) {
    if (text == nullptr) return 0;
    return getCRC32(text, static_cast<int>(std::strlen(text)));
}

unsigned getCRC32(const void* data, int length) {
    if (data == nullptr || length <= 0) return 0;
    return crc32(static_cast<const unsigned char*>(data), static_cast<unsigned>(length));
}

unsigned getCRC32(unsigned start, const void* data, int length) {
    if (data == nullptr || length <= 0) return ~start;
    return crc32From(start, static_cast<const unsigned char*>(data), static_cast<unsigned>(length));
}

unsigned char getCRC8(const std::string& text) {
    return getCRC8(text.c_str(), static_cast<int>(std::strlen(text.c_str())));
}

unsigned char getCRC8(const void* data, int length) {
    if (data == nullptr || length <= 0) return 0;
    const auto* bytes = static_cast<const unsigned char*>(data);
    unsigned char crc = 0;
    for (int i = 0; i < length; ++i) crc = kCrc8Table[crc ^ bytes[i]];
    return crc;
}

}  // namespace kiv
