#pragma once
// The kit's log records, written through the runtime's log.

#include <string>

namespace kiv::kit {

// Writes `text` (UTF-8) to the channel at the level; not kept in the channel.
void logText(const wchar_t* channel, float level, const std::string& text);
// The same after the origin prefix "[<source> , <line>] "; a source path shows from the source
// tree's "bundles/" on.
void logOrigin(const wchar_t* channel, float level, const std::string& source, int line,
               const std::string& text);

}  // namespace kiv::kit
