#pragma once
// The control library's log lines through the graphics engine: "[<unit> , <line>] " then the
// text, level 3, on channel "OCX" unless given.

#include <QString>

namespace pxlview5 {

void logLine(const char* unit, int line, const QString& text, const wchar_t* channel = L"OCX");

}  // namespace pxlview5
