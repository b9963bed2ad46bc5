#pragma once
// printf-style formatting, splitting, character replacement and ASCII case change.

#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kx {

// Formats under the C number conventions; "%s" takes a narrow string, "%ls" a wide one.
KIV_API std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats under the C number conventions. As in the library's wide formats everywhere, "%s" and
// "%c" take a wide string and character, "%hs"/"%S" and "%hc"/"%C" a narrow string and character.
KIV_API std::wstring formatWString(const wchar_t* format, ...);

// Appends the non-empty pieces between separators; the list is not cleared first.
KIV_API void splitString(const std::string& text, char separator, std::vector<std::string>& out);
KIV_API void splitWString(const std::wstring& text, wchar_t separator,
                          std::vector<std::wstring>& out);

KIV_API std::string replaceString(const std::string& text, char from, char to);
KIV_API std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to);

// Change ASCII letters only, in place; return the same string.
KIV_API std::string& toLower(std::string& text);
KIV_API std::string& toUpper(std::string& text);

}  // namespace kx
