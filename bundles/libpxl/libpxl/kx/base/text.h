#pragma once
// printf-style formatting, splitting, character replacement and ASCII case change.

#include <string>
#include <vector>

namespace kx {

// Formats under the C number conventions; "%s" takes a narrow string, "%ls" a wide one.
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Formats under the C number conventions. As in the library's wide formats everywhere, "%s" and
// "%c" take a wide string and character, "%hs"/"%S" and "%hc"/"%C" a narrow string and character.
std::wstring formatWString(const wchar_t* format, ...);

// Appends the non-empty pieces between separators; the list is not cleared first.
void splitString(const std::string& text, char separator, std::vector<std::string>& out);
void splitWString(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& out);

std::string replaceString(const std::string& text, char from, char to);
std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to);

// Change ASCII letters only, in place; return the same string.
std::string& toLower(std::string& text);
std::string& toUpper(std::string& text);

}  // namespace kx
