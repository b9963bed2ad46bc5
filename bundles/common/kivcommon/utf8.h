#pragma once
// UTF-8 encoding and decoding of wide texts (one code point per wchar_t).

#include <cstdint>
#include <cstring>
#include <string>

#include "kivcommon/utf16.h"

namespace kivcommon {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes one UTF-8 sequence at p (p < end) and advances p past what it consumed. A malformed
// sequence consumes its longest valid prefix (at least one byte) and yields U+FFFD.
inline char32_t decodeUtf8Sequence(const unsigned char*& p, const unsigned char* end) {
    const unsigned char b0 = *p++;
    if (b0 < 0x80) return b0;
    int extra;
    char32_t c;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        c = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        c = b0 & 0x0F;
        if (b0 == 0xE0) lo = 0xA0;  // no overlong forms
        if (b0 == 0xED) hi = 0x9F;  // no surrogates
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        c = b0 & 0x07;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return kReplacementCharacter;
    }
    for (int i = 0; i < extra; ++i) {
        if (p == end || *p < lo || *p > hi) return kReplacementCharacter;
        c = (c << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

// True when [p, end) is well-formed UTF-8 throughout: no stray or overlong bytes, no surrogates,
// no sequence cut short by the end.
inline bool isValidUtf8(const unsigned char* p, const unsigned char* end) {
    while (p != end) {
        // ASCII never stands inside a sequence: runs of it are skipped eight bytes at a time.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            if ((word & 0x8080808080808080ull) != 0) break;
            p += 8;
        }
        if (p == end) break;
        if (*p < 0x80) {
            ++p;
            continue;
        }
        const unsigned char* start = p;
        if (decodeUtf8Sequence(p, end) == kReplacementCharacter &&
            !(p - start == 3 && start[0] == 0xEF && start[1] == 0xBF && start[2] == 0xBD)) {
            return false;
        }
    }
    return true;
}

inline void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Appends the wide characters of the UTF-8 bytes [p, end) up to the first zero byte.
inline void decodeUtf8(const unsigned char* p, const unsigned char* end, std::wstring& out) {
    out.reserve(out.size() + static_cast<std::size_t>(end - p));
    while (p < end) {
        const char32_t c = decodeUtf8Sequence(p, end);
        if (c == 0) break;
        out.push_back(static_cast<wchar_t>(c));
    }
}

// Appends the UTF-8 form of a wide text up to its first zero character. A high and a low
// surrogate in a row are joined; any other character without a UTF-8 form (a lone surrogate, a
// value beyond U+10FFFF) is written as `substitute`.
inline void encodeUtf8(const std::wstring& in, std::string& out, const char* substitute) {
    out.reserve(out.size() + in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = static_cast<char32_t>(in[i]);
        if (c == 0) break;
        if (isHighSurrogate(c) && i + 1 < in.size()) {
            const char32_t next = static_cast<char32_t>(in[i + 1]);
            if (isLowSurrogate(next)) {
                c = joinSurrogates(c, next);
                ++i;
            }
        }
        if (isSurrogate(c) || c > 0x10FFFF) {
            out += substitute;
        } else {
            appendUtf8(out, c);
        }
    }
}

}  // namespace kivcommon
