#pragma once
// printf-style formatting into narrow and wide strings.

#include <cstdarg>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Formats like the C library's printf, always with the C number conventions (a dot as the
// decimal separator, whatever the user's locale). Narrow texts are UTF-8. A format the
// library rejects gives an empty string.
KIV_API std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string formatStringV(const char* format, va_list args);

// The same for wide strings (the swprintf family).
KIV_API std::wstring formatWString(const wchar_t* format, ...);
std::wstring formatWStringV(const wchar_t* format, va_list args);
// Appends the formatted text to `out`; short results need no temporary string.
KIV_API void appendFormatWString(std::wstring& out, const wchar_t* format, ...);

}  // namespace kiv
