#pragma once
// A text's bytes read as machine words of a fixed width, never byte by byte: for hashing and
// comparing short names a word at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kiv {

template <class T>
std::uint64_t loadTextWord(const char* at) {
    T word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// A text under eight bytes as one word packed from its ends (with the size, the whole text).
inline std::uint64_t packShortText(const char* text, std::size_t size) {
    if (size >= 4) {
        const std::uint64_t last = loadTextWord<std::uint32_t>(text + size - 4);
        return loadTextWord<std::uint32_t>(text) | last << 32;
    }
    if (size == 0) return 0;
    return loadTextWord<std::uint8_t>(text) | loadTextWord<std::uint8_t>(text + size / 2) << 8 |
           loadTextWord<std::uint8_t>(text + size - 1) << 16;
}

}  // namespace kiv
