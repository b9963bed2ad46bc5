#pragma once
// Small text helpers: splitting, character replacement, case mapping and value-returning
// code-page conversions.

#include <string>
#include <vector>

namespace kiv {

// Appends the non-empty runs between separators to parts.
void splitString(const std::string& text, char separator, std::vector<std::string>& parts);
void splitWString(const std::wstring& text, wchar_t separator, std::vector<std::wstring>& parts);

// A copy of text with every `from` character replaced by `to`.
std::string replaceString(const std::string& text, char from, char to);
std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to);

// Maps every character in place (C library tolower/toupper, towlower/towupper).
std::string& toLower(std::string& text);
std::string& toUpper(std::string& text);
std::wstring& toLower(std::wstring& text);
std::wstring& toUpper(std::wstring& text);

// True when the texts differ at most in the case of ASCII letters.
bool equalsIgnoringCase(const std::string& a, const std::string& b);

// Local code page <-> wide, as returned values; empty when the conversion fails.
std::wstring toWString(const std::string& text);
std::string toString(const std::wstring& text);

// A process-wide empty wide string.
const std::wstring& nil_wstring();

}  // namespace kiv
