#pragma once
// UTF-16 surrogate pairs: splitting a code point beyond U+FFFF and joining a pair again, and
// the code units of a wide text.

#include <cstddef>

namespace kivcommon {

inline bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

inline bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

inline bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// The code point of a high and a low surrogate.
inline char32_t joinSurrogates(char32_t high, char32_t low) {
    return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

// Splits a code point from U+10000 to U+10FFFF into its surrogate pair and answers true; any
// other value is one code unit of its own (false, `high` and `low` untouched).
inline bool splitSurrogates(char32_t c, char16_t& high, char16_t& low) {
    if (c < 0x10000 || c > 0x10FFFF) return false;
    high = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    low = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return true;
}

// Hands `put` the UTF-16 code units of a wide text in order: characters beyond U+FFFF as
// surrogate pairs, values past U+10FFFF as U+FFFD, others (lone surrogates too) as they are.
template <class Put>
void forEachUtf16Unit(const wchar_t* text, std::size_t count, Put&& put) {
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = static_cast<char32_t>(text[i]);
        if (c > 0x10FFFF) c = 0xFFFD;
        char16_t high, low;
        if (splitSurrogates(c, high, low)) {
            put(high);
            put(low);
        } else {
            put(static_cast<char16_t>(c));
        }
    }
}

}  // namespace kivcommon
