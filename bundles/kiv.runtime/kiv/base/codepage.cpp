#include "kiv/base/codepage.h"

#include <cstring>

namespace kiv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// Decodes one UTF-8 sequence at p (p < end); advances p past what it consumed. A malformed
// sequence consumes its longest valid prefix (at least one byte) and yields U+FFFD.
char32_t decodeUtf8(const unsigned char*& p, const unsigned char* end) {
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
        return kReplacement;
    }
    for (int i = 0; i < extra; ++i) {
        if (p == end || *p < lo || *p > hi) return kReplacement;
        c = (c << 6) | (*p++ & 0x3F);
        lo = 0x80;
        hi = 0xBF;
    }
    return c;
}

void appendUtf8(std::string& out, char32_t c) {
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

// UTF-8 bytes up to the first zero byte (or the end) -> wide.
std::wstring decode(const unsigned char* p, const unsigned char* end) {
    std::wstring out;
    out.reserve(static_cast<std::size_t>(end - p));
    while (p < end) {
        const char32_t c = decodeUtf8(p, end);
        if (c == 0) break;
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

// Wide text up to its first zero character -> UTF-8. A high and a low surrogate in a row
// are joined; anything else that is no scalar value becomes U+FFFD.
std::string encode(const std::wstring& in) {
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char32_t c = static_cast<char32_t>(in[i]);
        if (c == 0) break;
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < in.size()) {
            const char32_t next = static_cast<char32_t>(in[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (next - 0xDC00);
                ++i;
            }
        }
        if (isSurrogate(c) || c > 0x10FFFF) c = kReplacement;
        appendUtf8(out, c);
    }
    return out;
}

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

}  // namespace

bool ansiToUnicode(const std::string& in, std::wstring& out) {
    out = decode(bytesOf(in), bytesOf(in) + in.size());
    return true;
}

bool quickAnsiToUnicode(const std::string& in, std::wstring& out) {
    return ansiToUnicode(in, out);
}

bool unicodeToAnsi(const std::wstring& in, std::string& out) {
    out = encode(in);
    return true;
}

bool quickUnicodeToAnsi(const std::wstring& in, std::string& out) {
    if (in.empty()) {
        out.clear();
        return false;
    }
    return unicodeToAnsi(in, out);
}

bool utf8ToUnicode(const char* bytes, int count, std::wstring& out) {
    if (bytes == nullptr || count <= 0) {
        out.clear();
        return true;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    out = decode(p, p + count);
    return true;
}

bool unicodeToUtf8(const std::wstring& in, std::string& out) {
    out = encode(in);
    return true;
}

std::u16string unicodeToUtf16(const std::wstring& in) {
    std::u16string out;
    out.reserve(in.size());
    for (wchar_t wc : in) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF) c = kReplacement;
        if (c >= 0x10000) {
            c -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c));
        }
    }
    return out;
}

std::wstring utf16ToUnicode(const char16_t* units, std::size_t count) {
    std::wstring out;
    if (units == nullptr) return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (isSurrogate(c)) {
            c = kReplacement;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

}  // namespace kiv
