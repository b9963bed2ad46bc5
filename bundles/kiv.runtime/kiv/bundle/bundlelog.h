#pragma once
// Log records of bundle loading, with the origin prefix "[<source> , <line>] ".

#include <functional>
#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Writes "[<source> , <line>] " followed by `text` to the channel.
void logBundleRecord(const wchar_t* channel, float level, const char* source, int line,
                     const std::string& text);
// Writes `text` as it is to the channel.
void logBundleText(const wchar_t* channel, float level, const std::string& text);

// Sees every record written by the two functions above (the log keeps them as well); an empty
// function removes the tap. For tests.
using BundleLogTap =
    std::function<void(const std::wstring& channel, const std::wstring& text, float level)>;
KIV_API void setBundleLogTap(BundleLogTap tap);

}  // namespace kiv
