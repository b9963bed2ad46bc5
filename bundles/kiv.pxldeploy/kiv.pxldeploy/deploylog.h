#pragma once
// The deployment components' log lines: "[<source> , <line>] " then the text, at level 3 unless
// a line says otherwise. Callers pass their unit name and __LINE__.

#include <string>

namespace kiv::pxldeploy {

void logDeployLine(const wchar_t* channel, const char* source, int line, const std::string& text,
                   float level = 3);

}  // namespace kiv::pxldeploy
