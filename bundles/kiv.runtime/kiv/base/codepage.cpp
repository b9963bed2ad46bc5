#include "kiv/base/codepage.h"

#include <cstring>

#include "kivcommon/utf8.h"

namespace kiv {

namespace {

using kivcommon::isSurrogate;
using kivcommon::kReplacementCharacter;
using kivcommon::kReplacementUtf8;

// UTF-8 bytes up to the first zero byte (or the end) -> wide, in place of what `out` held. A
// short text is decoded on the stack, so that the result takes just the room it needs.
void decodeInto(const unsigned char* p, const unsigned char* end, std::wstring& out) {
    constexpr std::ptrdiff_t kStackCharacters = 256;
    if (end - p <= kStackCharacters) {
        wchar_t characters[kStackCharacters];
        out.assign(characters, kivcommon::decodeUtf8To(p, end, characters));
        return;
    }
    out.clear();
    kivcommon::decodeUtf8(p, end, out);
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

bool ansiToUnicode(std::string_view in, std::wstring& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    decodeInto(bytes, bytes + in.size(), out);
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
    decodeInto(p, p + count, out);
    return true;
}

std::wstring utf8ToWide(const std::string& text) {
    std::wstring wide;
    utf8ToUnicode(text.data(), static_cast<int>(text.size()), wide);
    return wide;
}

bool unicodeToUtf8(const std::wstring& in, std::string& out) {
    out = encode(in);
    return true;
}

const std::string& ansiAsUtf8(const std::string& text, std::string& converted) {
    // The local code page is UTF-8: well-formed text without a zero converts to itself.
    if (kivcommon::isSameAsItsWideForm(bytesOf(text), bytesOf(text) + text.size())) return text;
    std::wstring wide;
    ansiToUnicode(text, wide);
    unicodeToUtf8(wide, converted);
    return converted;
}

std::string ansiToUtf8(const std::string& text) {
    std::string converted;
    if (&ansiAsUtf8(text, converted) == &text) return text;
    return converted;
}

std::string utf8ToAnsi(const char* bytes, std::size_t count) {
    // The local code page is UTF-8: well-formed text without a zero converts to itself.
    if (count == 0) return std::string();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (kivcommon::isSameAsItsWideForm(p, p + count)) return std::string(bytes, count);
    std::wstring wide;
    utf8ToUnicode(bytes, static_cast<int>(count), wide);
    std::string local;
    unicodeToAnsi(wide, local);
    return local;
}

std::u16string unicodeToUtf16(const std::wstring& in) {
    std::u16string out;
    out.reserve(in.size());
    kivcommon::forEachUtf16Unit(in.data(), in.size(),
                                [&out](char16_t unit) { out.push_back(unit); });
    return out;
}

std::wstring utf16ToUnicode(const char16_t* units, std::size_t count) {
    std::wstring out;
    if (units == nullptr) return out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        char32_t c = units[i];
        if (kivcommon::isHighSurrogate(c) && i + 1 < count &&
            kivcommon::isLowSurrogate(units[i + 1])) {
            c = kivcommon::joinSurrogates(c, units[i + 1]);
            ++i;
        } else if (isSurrogate(c)) {
            c = kReplacementCharacter;
        }
        out.push_back(static_cast<wchar_t>(c));
    }
    return out;
}

}  // namespace kiv
