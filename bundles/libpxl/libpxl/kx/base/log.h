#pragma once
// The library's one logging call.

#include <string>

#include "kivcommon/api.h"

namespace kx {

// Offers the line to the host's system event handler, then writes it to the library's log file
// (levels below 3 are errors and also go to the fatal log). Callable from any thread; always true.
KIV_API bool logWrite(const std::wstring& category, const std::wstring& text, int level, bool flag);

// The "[file , line] " prefix of a message that carries its origin; a path inside the source
// tree is given from its "bundles/" folder on.
KIV_API std::wstring logOrigin(const char* file, int line);

}  // namespace kx
