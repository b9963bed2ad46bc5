#pragma once
// Conversions between narrow texts (the local 8-bit code page, which is UTF-8 here, or UTF-8
// proper) and wide texts. Wide strings hold one code point per wchar_t; where a stored form
// needs UTF-16 code units, the two UTF-16 helpers convert explicitly.
//
// A zero character in the input ends the output there. Invalid input never fails: malformed
// UTF-8 sequences, lone surrogates and values beyond U+10FFFF become U+FFFD.

#include <cstddef>
#include <string>
#include <string_view>

#include "kivcommon/api.h"

namespace kiv {

// Local code page -> wide. An empty input gives an empty output and true.
KIV_API bool ansiToUnicode(std::string_view in, std::wstring& out);
// The same results as ansiToUnicode; safe on any thread.
KIV_API bool quickAnsiToUnicode(const std::string& in, std::wstring& out);

// Wide -> local code page. An empty input gives an empty output and true.
KIV_API bool unicodeToAnsi(const std::wstring& in, std::string& out);
// As unicodeToAnsi, except that an empty input gives an empty output and false.
KIV_API bool quickUnicodeToAnsi(const std::wstring& in, std::string& out);

// UTF-8 (exactly `count` bytes) -> wide. A count of 0 or less gives an empty output. Always true.
KIV_API bool utf8ToUnicode(const char* bytes, int count, std::wstring& out);
// utf8ToUnicode of a whole text, as a returned value.
KIV_API std::wstring utf8ToWide(const std::string& text);
// Wide -> UTF-8. Always true.
KIV_API bool unicodeToUtf8(const std::wstring& in, std::string& out);

// Local code page -> UTF-8, and UTF-8 (`count` bytes) -> local code page, both through the
// wide form: malformed sequences become U+FFFD and a zero character ends the text.
std::string ansiToUtf8(const std::string& text);
// ansiToUtf8 without a copy: the text itself when it needs no conversion, else `converted`
// filled with its UTF-8 form.
const std::string& ansiAsUtf8(const std::string& text, std::string& converted);
std::string utf8ToAnsi(const char* bytes, std::size_t count);

// Wide -> UTF-16 code units (characters beyond U+FFFF become surrogate pairs). The whole text
// is converted, zero characters included.
KIV_API std::u16string unicodeToUtf16(const std::wstring& in);
// UTF-16 code units -> wide (surrogate pairs joined, lone surrogates become U+FFFD).
KIV_API std::wstring utf16ToUnicode(const char16_t* units, std::size_t count);

}  // namespace kiv
