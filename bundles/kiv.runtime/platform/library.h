#pragma once
// Shared libraries: open, look up an entry point, close, and the last failure's text.

#include <string>

#include "kivcommon/api.h"

namespace kiv::platform {

// Opens the library at `path` (its dependencies found through its own RPATH); null on failure.
// The current directory is not changed.
KIV_API void* openLibrary(const std::string& path);
// The address of the exported symbol, or null when the library or the symbol is missing.
KIV_API void* librarySymbol(void* library, const char* name);
// Closes a library opened by openLibrary; null is ignored.
KIV_API void closeLibrary(void* library);
// The text of the calling thread's last failed library call, empty when there is none.
std::string libraryErrorText();

}  // namespace kiv::platform
