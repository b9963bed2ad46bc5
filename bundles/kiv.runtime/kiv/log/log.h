#pragma once
// Entry into the runtime log: records on named channels, the channel queries of the log views
// and their signals.

#include <string>
#include <vector>

namespace kiv {

class IComponent;

// The log signals a component can connect to.
enum LogSignalType {
    LOG_SIGNAL_ADD_RECORD = 0,       // "#C !l": channel, index of the new record
    LOG_SIGNAL_REMOVE_CHANNEL = 1,   // "#C": channel
    LOG_SIGNAL_CURRENT_CHANNEL = 2,  // "#C": channel
    LOG_SIGNAL_CLEAR_ALL = 3,        // no arguments
};

// Writes one record with the text and level (0 most severe .. 10) to the channel: into the log
// file at once, and into the channel (kept when `save`) on the log's own thread. False when the
// log is off, the level is above the log's level, or a record from another thread could not be
// queued.
bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level,
                    bool save = false);

// Creates the channel when missing and sets its icon id.
bool logDefineChannel(const std::wstring& channel, const std::string& iconId);
// Announces the channel as the current one; false when it does not exist.
bool logSetCurrentChannel(const std::wstring& channel);
// Removes the channel with its records.
void logClearChannel(const std::wstring& channel);
// Removes every channel.
void logClearAll();

// Queries; any thread may call them. 0 / false / -1 when the log is not available.
int logChannelCount();
// Appends the channel names in ascending order (the vector is not cleared first).
bool logGetChannels(std::vector<std::wstring>& out);
bool logGetChannelIconId(const std::wstring& channel, std::string& out);
// Number of kept records; -1 for an unknown channel.
int logRecordCountOfChannel(const std::wstring& channel);
bool logGetRecordByIndex(const std::wstring& channel, int index, std::wstring& text, float& level);
// Total number of records kept in all channels.
int logRecordCount();

// Connects the listener's slot procedure to the log signal of that kind; false for an unknown
// kind or a failed connection.
bool logConnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot);
void logDisconnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot);

// The absolute value of `level`, capped at 10.
void logSetLevel(float level);
float logLevel();
// Switches record writing on or off.
void logSetEnable(bool enable);

}  // namespace kiv
