#pragma once
// UTF-16 surrogate pairs: splitting a code point beyond U+FFFF and joining a pair again.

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

}  // namespace kivcommon
