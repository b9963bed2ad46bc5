#include "kiv/base/codepage.h"

#include <cstring>

#include "kivcommon/utf8.h"

namespace kiv {

namespace {

using kivcommon::isSurrogate;
using kivcommon::kReplacementCharacter;

constexpr char kReplacementUtf8[] = "\xEF\xBF\xBD";

// UTF-8 bytes up to the first zero byte (or the end) -> wide.
std::wstring decode(const unsigned char* p, const unsigned char* end) {
    std::wstring out;
    kivcommon::decodeUtf8(p, end, out);
    return out;
}

// Wide text up to its first zero character -> UTF-8; characters without a UTF-8 form become
// U+FFFD.
std::string encode(const std::wstring& in) {
    std::string out;
    kivcommon::encodeUtf8(in, out, kReplacementUtf8);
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

std::string ansiToUtf8(const std::string& text) {
    std::wstring wide;
    ansiToUnicode(text, wide);
    std::string utf8;
    unicodeToUtf8(wide, utf8);
    return utf8;
}

std::string utf8ToAnsi(const char* bytes, std::size_t count) {
    // The local code page is UTF-8: well-formed text without a zero converts to itself.
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned char* const end = p + count;
    bool plain = true;
    for (const unsigned char* at = p; at < end && plain;) {
        const unsigned char* start = at;
        const char32_t c = kivcommon::decodeUtf8Sequence(at, end);
        plain = c != 0 && (c != kReplacementCharacter || (at - start == 3 && start[0] == 0xEF &&
                                                          start[1] == 0xBF && start[2] == 0xBD));
    }
    if (plain) return std::string(bytes, count);
    std::wstring wide;
    utf8ToUnicode(bytes, static_cast<int>(count), wide);
    std::string local;
    unicodeToAnsi(wide, local);
    return local;
}

std::u16string unicodeToUtf16(const std::wstring& in) {
    std::u16string out;
    out.reserve(in.size());
    for (wchar_t wc : in) {
        char32_t c = static_cast<char32_t>(wc);
        if (c > 0x10FFFF) c = kReplacementCharacter;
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
            c = kReplacementCharacter;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

}  // namespace kiv
