#pragma once
// A log record of the grid engine, kept in its channel: "[<source> , <line>] " and the text.

#include <string>

namespace G3 {

void writeGridLog(const wchar_t* channel, const char* source, int line, const std::wstring& text,
                  float level);

}  // namespace G3
