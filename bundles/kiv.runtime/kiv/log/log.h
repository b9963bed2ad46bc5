#pragma once
// Entry into the runtime log: records on named channels, the channel queries of the log views
// and their signals.

#include <string>
#include <vector>

#include "kiv/log/logsignals.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// Writes one record with the text and level (0 most severe .. 10) to the channel: into the log
// file at once, and into the channel (kept when `save`) on the log's own thread. False when the
// log is off, the level is above the log's level, or a record from another thread could not be
// queued.
KIV_API bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level,
                            bool save = false);

// Creates the channel when missing and sets its icon id.
bool logDefineChannel(const std::wstring& channel, const std::string& iconId);
// Announces the channel as the current one; false when it does not exist.
KIV_API bool logSetCurrentChannel(const std::wstring& channel);
// Removes the channel with its records.
KIV_API void logClearChannel(const std::wstring& channel);
// Removes every channel.
KIV_API void logClearAll();

// Queries; any thread may call them. 0 / false / -1 when the log is not available.
int logChannelCount();
// Appends the channel names in ascending order (the vector is not cleared first).
KIV_API bool logGetChannels(std::vector<std::wstring>& out);
bool logGetChannelIconId(const std::wstring& channel, std::string& out);
// Number of kept records; -1 for an unknown channel.
KIV_API int logRecordCountOfChannel(const std::wstring& channel);
KIV_API bool logGetRecordByIndex(const std::wstring& channel, int index, std::wstring& text,
                                 float& level);
// Total number of records kept in all channels.
int logRecordCount();

// Connects the listener's slot procedure to the log signal of that kind; false for an unknown
// kind or a failed connection.
KIV_API bool logConnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot);
KIV_API void logDisconnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot);

// The absolute value of `level`, capped at 10.
KIV_API void logSetLevel(float level);
KIV_API float logLevel();
// Switches record writing on or off.
void logSetEnable(bool enable);

}  // namespace kiv
