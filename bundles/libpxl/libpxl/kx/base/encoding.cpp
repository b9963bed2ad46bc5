#include "kx/base/encoding.h"

#include <cstring>

namespace kx {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isHighSurrogate(char32_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}
bool isLowSurrogate(char32_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Decodes UTF-8 up to the first zero byte; an invalid sequence becomes U+FFFD.
void decodeUtf8(const char* bytes, size_t count, std::wstring& out) {
    out.clear();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* end = p + count;
    if (const void* zero = std::memchr(p, 0, count)) end = static_cast<const unsigned char*>(zero);
    out.reserve(static_cast<size_t>(end - p));
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            out.push_back(static_cast<wchar_t>(lead));
            ++p;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        } else {
            out.push_back(static_cast<wchar_t>(kReplacement));
            ++p;
            continue;
        }
        int taken = 1;
        for (; taken < length && p + taken < end; ++taken) {
            const unsigned char b = p[taken];
            if (taken == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) break;
            c = (c << 6) | (b & 0x3F);
        }
        if (taken == length) {
            out.push_back(static_cast<wchar_t>(c));
        } else {
            out.push_back(static_cast<wchar_t>(kReplacement));
        }
        p += taken;
    }
}

void appendUtf8(char32_t c, std::string& out) {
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

// Encodes up to the first zero character; a character that has no UTF-8 form (a lone
// surrogate, a value beyond U+10FFFF) becomes the given substitute.
void encodeUtf8(const std::wstring& in, const char* substitute, std::string& out) {
    out.clear();
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = static_cast<char32_t>(in[i]);
        if (c == 0) break;
        if (isHighSurrogate(c) && i + 1 < in.size() &&
            isLowSurrogate(static_cast<char32_t>(in[i + 1]))) {
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(in[i + 1]) - 0xDC00);
            ++i;
        } else if (isHighSurrogate(c) || isLowSurrogate(c) || c > 0x10FFFF) {
            out += substitute;
            continue;
        }
        appendUtf8(c, out);
    }
}

// Walks a wide string as UTF-16 code units.
class Utf16Units {
public:
    explicit Utf16Units(const std::wstring& s) : s_(s) {}
    bool next(char32_t& unit) {
        if (pending_) {
            unit = pending_;
            pending_ = 0;
            return true;
        }
        if (i_ >= s_.size()) return false;
        const auto c = static_cast<char32_t>(s_[i_++]);
        if (c >= 0x10000 && c <= 0x10FFFF) {
            unit = 0xD800 + ((c - 0x10000) >> 10);
            pending_ = 0xDC00 + ((c - 0x10000) & 0x3FF);
        } else {
            unit = c;
        }
        return true;
    }

private:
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

bool Utf16Less::operator()(const std::wstring& a, const std::wstring& b) const {
    Utf16Units ua(a), ub(b);
    char32_t x = 0, y = 0;
    for (;;) {
        const bool hasA = ua.next(x);
        const bool hasB = ub.next(y);
        if (!hasA || !hasB) return !hasA && hasB;
        if (x != y) return x < y;
    }
}

}  // namespace kx
