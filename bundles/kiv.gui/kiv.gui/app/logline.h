#pragma once
// A log line of the bundle: the text after its origin, "[<source> , <line>] ".

#include <string>

namespace kiv::gui {

void writeLogLine(const wchar_t* channel, const char* source, int line, const std::wstring& text,
                  float level);

}  // namespace kiv::gui
