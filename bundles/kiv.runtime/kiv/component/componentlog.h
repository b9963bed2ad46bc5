#pragma once
// Failure records of the component model's boundaries.

#include <string>

namespace kiv {

// Writes "[<source> , <line>] " followed by `text` to the log channel.
void logComponentFailure(const wchar_t* channel, float level, const char* source, int line,
                         const std::string& text);

}  // namespace kiv

#define KIV_COMPONENT_LOG(channel, level, text) \
    ::kiv::logComponentFailure(channel, level, __FILE__, __LINE__, text)
