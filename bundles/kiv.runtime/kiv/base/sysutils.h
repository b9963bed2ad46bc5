#pragma once
// Small host services: random identifiers, debugger trace output, file sizes, tick count.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// A new random (version 4) UUID in its 36-character lower-case text form. Throws
// std::runtime_error when the system's random source fails.
KIV_API std::string generateGuid();

// Sends the printf-style text (cut at 10 000 characters) to the debugger output; the file and
// line are not part of it. Always true.
KIV_API bool trace(const char* file, int line, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
KIV_API bool trace(const char* file, int line, const wchar_t* format, ...);

// The file's size in bytes; 0 when it cannot be examined.
KIV_API int64_t getFileSize(const std::wstring& path);

// The system's millisecond tick count, wrapping at 2^32.
KIV_API unsigned int getTickCount();

}  // namespace kiv
