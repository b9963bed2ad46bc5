#pragma once
// Entry into the runtime log: one record of text on a named channel.

#include <string>

namespace kiv {

// Appends one record with the text and level (0 most severe .. 10) to the channel. True when
// the record was taken.
bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level,
                    bool flag = false);

}  // namespace kiv
