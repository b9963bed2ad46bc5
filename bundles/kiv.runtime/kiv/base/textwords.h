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

// The ASCII capitals A-Z among a word's eight bytes made small; every other byte (UTF-8 lead
// and trail bytes too) kept as it is.
inline std::uint64_t foldTextWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    const std::uint64_t low = word & ~kHighBits;  // no byte carries into the next below
    const std::uint64_t fromA = low + kOnes * (0x80 - 'A');
    const std::uint64_t pastZ = low + kOnes * (0x80 - 'Z' - 1);
    const std::uint64_t capitals = fromA & ~pastZ & ~word & kHighBits;
    return word | (capitals >> 2);
}

// Calls visit(word, at) for the eight-byte words of a text of eight bytes or more, the last one
// overlapping the one before when the size is no multiple of eight; false as soon as a visit
// answers false.
template <class Visit>
bool eachTextWord(const char* text, std::size_t size, Visit&& visit) {
    std::size_t at = 0;
    for (; at + 8 <= size; at += 8) {
        if (!visit(loadTextWord<std::uint64_t>(text + at), at)) return false;
    }
    return at == size || visit(loadTextWord<std::uint64_t>(text + size - 8), size - 8);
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

// A text's first and last eight bytes folded (foldTextWord), overlapping under 16 bytes; a text
// under eight bytes packed into the first, the last zero. With the size, the whole text up to
// 16 bytes: two texts of the same size up to 16 bytes whose ends are equal are equal without
// regard to ASCII case.
struct FoldedEnds {
    std::uint64_t head;
    std::uint64_t tail;

    bool operator==(const FoldedEnds& other) const {
        return head == other.head && tail == other.tail;
    }
};

inline FoldedEnds foldedEnds(const char* text, std::size_t size) {
    if (size < 8) return {foldTextWord(packShortText(text, size)), 0};
    return {foldTextWord(loadTextWord<std::uint64_t>(text)),
            foldTextWord(loadTextWord<std::uint64_t>(text + size - 8))};
}

}  // namespace kiv
