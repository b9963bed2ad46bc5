#pragma once
// UTF-8 encoding and decoding of wide texts (one code point per wchar_t).

#include <cstdint>
#include <cstring>
#include <string>

#include "kivcommon/utf16.h"

namespace kivcommon {

constexpr char32_t kReplacementCharacter = 0xFFFD;
// U+FFFD in UTF-8.
inline constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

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

// The code point of a well-formed three-byte sequence at p (p < end), as most CJK text is
// written; 0 for anything else.
inline char32_t threeByteSequence(const unsigned char* p, const unsigned char* end) {
    if ((*p & 0xF0) != 0xE0 || end - p < 3 || (p[1] & 0xC0) != 0x80 || (p[2] & 0xC0) != 0x80) {
        return 0;
    }
    const char32_t c =
        (char32_t(*p & 0x0F) << 12) | (char32_t(p[1] & 0x3F) << 6) | char32_t(p[2] & 0x3F);
    return c >= 0x800 && (c < 0xD800 || c > 0xDFFF) ? c : 0;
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
        if (threeByteSequence(p, end) != 0) {
            p += 3;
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

// True when [p, end) comes back from its wide form as the same bytes: well-formed UTF-8 without a
// zero byte (a zero ends the wide form).
inline bool isSameAsItsWideForm(const unsigned char* p, const unsigned char* end) {
    return std::memchr(p, 0, static_cast<std::size_t>(end - p)) == nullptr && isValidUtf8(p, end);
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

// Writes the wide characters of the UTF-8 bytes [p, end) up to the first zero byte from `out`
// on (room for end - p characters); answers the end of what it wrote.
inline wchar_t* decodeUtf8To(const unsigned char* p, const unsigned char* end, wchar_t* out) {
    while (p < end) {
        if (*p < 0x80) {
            if (*p == 0) break;
            *out++ = static_cast<wchar_t>(*p++);
            continue;
        }
        // A three-byte sequence in one step; anything else, and every error, goes through the
        // sequence walk.
        if (const char32_t c = threeByteSequence(p, end)) {
            *out++ = static_cast<wchar_t>(c);
            p += 3;
            continue;
        }
        *out++ = static_cast<wchar_t>(decodeUtf8Sequence(p, end));
    }
    return out;
}

// Appends the wide characters of the UTF-8 bytes [p, end) up to the first zero byte.
inline void decodeUtf8(const unsigned char* p, const unsigned char* end, std::wstring& out) {
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(end - p));
    wchar_t* const first = &out[0] + start;
    out.resize(start + static_cast<std::size_t>(decodeUtf8To(p, end, first) - first));
}

// Writes the UTF-8 form of the wide characters [p, end) up to the first zero one at `out`, which
// has room for four bytes a character (or `substituteSize`, when more); answers where it ends. A
// high and a low surrogate in a row are joined; any other character without a UTF-8 form (a lone
// surrogate, a value beyond U+10FFFF) is written as `substitute`. `exact` turns false once a
// zero, a surrogate or a value beyond U+10FFFF was met: the bytes then do not read back as the
// same characters.
inline unsigned char* encodeUtf8To(const wchar_t* p, const wchar_t* end, unsigned char* out,
                                   bool& exact, const char* substitute = kReplacementUtf8,
                                   std::size_t substituteSize = sizeof(kReplacementUtf8) - 1) {
    while (p < end) {
        const auto c = static_cast<char32_t>(*p++);
        // Three bytes, as most CJK text takes, stored as one word: each character has room for
        // four.
        if ((c >= 0x800 && c < 0xD800) || (c >= 0xE000 && c < 0x10000)) {
            const uint32_t bytes = (0xE0u | (c >> 12)) | ((0x80u | ((c >> 6) & 0x3F)) << 8) |
                                   ((0x80u | (c & 0x3F)) << 16);
            std::memcpy(out, &bytes, 4);
            out += 3;
        } else if (c < 0x80) {
            if (c == 0) {
                exact = false;
                break;
            }
            *out++ = static_cast<unsigned char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<unsigned char>(0xC0 | (c >> 6));
            *out++ = static_cast<unsigned char>(0x80 | (c & 0x3F));
        } else {
            char32_t code = c;
            exact = exact && c <= 0x10FFFF && !isSurrogate(c);
            if (isHighSurrogate(c) && p < end && isLowSurrogate(static_cast<char32_t>(*p))) {
                code = joinSurrogates(c, static_cast<char32_t>(*p++));
            }
            if (isSurrogate(code) || code > 0x10FFFF) {
                std::memcpy(out, substitute, substituteSize);
                out += substituteSize;
                continue;
            }
            *out++ = static_cast<unsigned char>(0xF0 | (code >> 18));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 12) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | ((code >> 6) & 0x3F));
            *out++ = static_cast<unsigned char>(0x80 | (code & 0x3F));
        }
    }
    return out;
}

// Appends the UTF-8 form of a wide text up to its first zero character, as encodeUtf8To writes
// it.
inline void encodeUtf8(const std::wstring& in, std::string& out, const char* substitute) {
    const std::size_t substituteSize = std::strlen(substitute);
    const std::size_t start = out.size();
    out.resize(start + in.size() * (substituteSize > 4 ? substituteSize : 4));
    auto* const first = reinterpret_cast<unsigned char*>(&out[0]) + start;
    bool exact = true;
    const unsigned char* const last =
        encodeUtf8To(in.data(), in.data() + in.size(), first, exact, substitute, substituteSize);
    out.resize(start + static_cast<std::size_t>(last - first));
}

}  // namespace kivcommon
