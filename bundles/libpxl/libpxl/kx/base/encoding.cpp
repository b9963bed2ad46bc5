/*
 * Converts between narrow and wide text, with both the ansi and the utf8 names meaning UTF-8. The
 * conversions are a decode to wide characters, an encode from them, or both in turn. Characters
 * that can't be encoded become a question mark in ansi output and U+FFFD in utf8 output. Utf16Less
 * stands apart: it orders wide strings by the UTF-16 units they would have.
 */
#include "kx/base/encoding.h"

#include <cstring>

#include "kivcommon/utf8.h"

namespace kx {

namespace {

// Decodes UTF-8 up to the first zero byte; an invalid sequence becomes U+FFFD.
void decodeUtf8(const char* bytes, size_t count, std::wstring& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    kivcommon::decodeUtf8(p, p + count, out);
}

// Encodes up to the first zero character; a character that has no UTF-8 form (a lone
// surrogate, a value beyond U+10FFFF) becomes the given substitute.
void encodeUtf8(const std::wstring& in, const char* substitute, std::string& out) {
    out.clear();
    kivcommon::encodeUtf8(in, out, substitute);
}

// Walks a wide string as UTF-16 code units.
class Utf16Units {
public:
    explicit Utf16Units(const std::wstring& s) : s_(s) {}
    bool next(char32_t& unit) {
        if (pending_) {
            // 0 can mean nothing pending because a low surrogate lies in DC00 to DFFF.
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (i_ >= s_.size()) return false;
        const auto c = static_cast<char32_t>(s_[i_++]);
        char16_t high, low;
        // U+1F600 yields D83D now and DE00 on the next call.
        if (kivcommon::splitSurrogates(c, high, low)) {
            unit = high;
            pending_ = low;
        } else {
            unit = c;
        }
        return true;
    }

private:
    // Held by reference, so the string must outlive the walk.
    const std::wstring& s_;
    size_t i_ = 0;
    char32_t pending_ = 0;
};

}  // namespace

bool ansiToUnicode(const std::string& in, std::wstring& out) {
    decodeUtf8(in.data(), in.size(), out);
    return true;
}

bool unicodeToAnsi(const std::wstring& in, std::string& out) {
    encodeUtf8(in, "?", out);
    return true;
}

bool ansiToUtf8(const std::string& in, std::string& out) {
    // The input is fully decoded before out is touched, so in and out may be the same string.
    std::wstring wide;
    decodeUtf8(in.data(), in.size(), wide);
    encodeUtf8(wide, "\xEF\xBF\xBD", out);
    return true;
}

bool utf8ToAnsi(const std::string& in, std::string& out) {
    std::wstring wide;
    decodeUtf8(in.data(), in.size(), wide);
    encodeUtf8(wide, "?", out);
    return true;
}

bool unicodeToUtf8(const std::wstring& in, std::string& out) {
    encodeUtf8(in, "\xEF\xBF\xBD", out);
    return true;
}

bool utf8ToUnicode(const char* bytes, int count, std::wstring& out) {
    // Also keeps a negative count from becoming a huge size_t.
    if (!bytes || count <= 0) {
        out.clear();
        return true;
    }
    decodeUtf8(bytes, static_cast<size_t>(count), out);
    return true;
}

bool quickAnsiToUnicode(const std::string& in, std::wstring& out) {
    return ansiToUnicode(in, out);
}

bool quickUnicodeToAnsi(const std::wstring& in, std::string& out) {
    // A leading zero character counts as empty, since the conversion would stop there.
    if (in.empty() || in[0] == 0) {
        out.clear();
        return false;
    }
    return unicodeToAnsi(in, out);
}

std::wstring toWString(const std::string& ansi) {
    std::wstring out;
    ansiToUnicode(ansi, out);
    return out;
}

std::string toString(const std::wstring& wide) {
    std::string out;
    unicodeToAnsi(wide, out);
    return out;
}

// U+1F600 sorts before U+FF5E, because its first unit D83D is smaller although its code point is
// larger.
bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const {
    Utf16Units ua(a), ub(b);
    char32_t x = 0, y = 0;
    for (;;) {
        const bool hasA = ua.next(x);
        const bool hasB = ub.next(y);
        // A proper prefix sorts first; equal strings give false, as std::map requires of its
        // order.
        if (!hasA || !hasB) return !hasA && hasB;
        if (x != y) return x < y;
    }
}

}  // namespace kx
