#pragma once
// Conversions between the local 8-bit code page (UTF-8 here), wide strings and UTF-8.
// Wide strings hold one code point per wchar_t; a UTF-16 surrogate pair found in one is joined.
// Every conversion stops at the first zero character of its input. All are thread-safe.

#include <string>

#include "kivcommon/api.h"

namespace kx {

KIV_API bool ansiToUnicode(const std::string& in, std::wstring& out);
KIV_API bool unicodeToAnsi(const std::wstring& in, std::string& out);
bool ansiToUtf8(const std::string& in, std::string& out);
KIV_API bool utf8ToAnsi(const std::string& in, std::string& out);
KIV_API bool unicodeToUtf8(const std::wstring& in, std::string& out);
KIV_API bool utf8ToUnicode(const char* bytes, int count, std::wstring& out);

// Like ansiToUnicode / unicodeToAnsi, without a heap scratch buffer for short texts.
// quickUnicodeToAnsi answers false for an empty input.
KIV_API bool quickAnsiToUnicode(const std::string& in, std::wstring& out);
KIV_API bool quickUnicodeToAnsi(const std::wstring& in, std::string& out);

KIV_API std::wstring toWString(const std::string& ansi);
KIV_API std::string toString(const std::wstring& wide);

// Orders wide strings as sequences of UTF-16 code units.
struct KIV_API Utf16Less {
    bool operator()(const std::wstring& a, const std::wstring& b) const;
};

}  // namespace kx
