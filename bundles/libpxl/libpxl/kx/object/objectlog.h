#pragma once
// Log lines of failures caught at the boundary of object hooks.

#include <string>

namespace kx {

// Writes "[file , line] " and the format filled with the name, on the channel at level 3.
void logObjectFailure(const wchar_t* channel, const char* file, int line, const wchar_t* format,
                      const std::string& name);

}  // namespace kx
