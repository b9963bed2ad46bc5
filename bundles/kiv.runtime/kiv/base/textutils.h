#pragma once
// Small text helpers: splitting, character replacement, case mapping and value-returning
// code-page conversions.

#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv {

// Appends the non-empty runs between separators to parts.
KIV_API void splitString(const std::string& text, char separator, std::vector<std::string>& parts);
KIV_API void splitWString(const std::wstring& text, wchar_t separator,
                          std::vector<std::wstring>& parts);

// A copy of text with every `from` character replaced by `to`.
KIV_API std::string replaceString(const std::string& text, char from, char to);
KIV_API std::wstring replaceWString(const std::wstring& text, wchar_t from, wchar_t to);

// Maps every character in place (C library tolower/toupper, towlower/towupper).
KIV_API std::string& toLower(std::string& text);
KIV_API std::string& toUpper(std::string& text);
KIV_API std::wstring& toLower(std::wstring& text);
KIV_API std::wstring& toUpper(std::wstring& text);

// True when the texts differ at most in the case of ASCII letters.
KIV_API bool equalsIgnoringCase(const std::string& a, const std::string& b);

// Local code page <-> wide, as returned values; empty when the conversion fails.
KIV_API std::wstring toWString(const std::string& text);
KIV_API std::string toString(const std::wstring& text);

// Process-wide empty strings, never destroyed (safe to hand out during exit).
KIV_API const std::wstring& nil_wstring();
const std::string& nil_string();

}  // namespace kiv
