#include "kiv/log/log.h"

#include "kiv/runtime/logcomponent.h"

namespace kiv {

bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level, bool save) {
    return Log::instance().writeRecord(channel, text, level, save);
}

bool logDefineChannel(const std::wstring& channel, const std::string& iconId) {
    return Log::instance().defineChannel(channel, iconId);
}

bool logSetCurrentChannel(const std::wstring& channel) {
    return Log::instance().setCurrentChannel(channel);
}

void logClearChannel(const std::wstring& channel) {
    Log::instance().clearChannel(channel);
}

void logClearAll() {
    Log::instance().clearAll();
}

int logChannelCount() {
    return Log::instance().channelCount();
}

bool logGetChannels(std::vector<std::wstring>& out) {
    return Log::instance().getChannels(out);
}

bool logGetChannelIconId(const std::wstring& channel, std::string& out) {
    return Log::instance().getChannelIconId(channel, out);
}

int logRecordCountOfChannel(const std::wstring& channel) {
    return Log::instance().recordCountOfChannel(channel);
}

bool logGetRecordByIndex(const std::wstring& channel, int index, std::wstring& text, float& level) {
    return Log::instance().getRecordByIndex(channel, index, text, level);
}

int logRecordCount() {
    return Log::instance().recordCount();
}

bool logConnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    return Log::instance().connectSignal(kind, listener, slot);
}

void logDisconnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    Log::instance().disconnectSignal(kind, listener, slot);
}

void logSetLevel(float level) {
    Log::instance().setLevel(level);
}

float logLevel() {
    return Log::instance().level();
}

void logSetEnable(bool enable) {
    Log::instance().setEnable(enable);
}

}  // namespace kiv
