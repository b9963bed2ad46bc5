#include "kiv/log/log.h"

#include "kiv/log/logservice.h"

namespace kiv {

namespace {

LogServiceInstance& logServiceInstance() {
    static LogServiceInstance instance = nullptr;
    return instance;
}

LogService* logService() {
    LogServiceInstance instance = logServiceInstance();
    return instance != nullptr ? &instance() : nullptr;
}

}  // namespace

void installLogService(LogServiceInstance instance) {
    logServiceInstance() = instance;
}

bool logWriteRecord(const std::wstring& channel, const std::wstring& text, float level, bool save) {
    LogService* log = logService();
    return log != nullptr && log->writeRecord(channel, text, level, save);
}

bool logDefineChannel(const std::wstring& channel, const std::string& iconId) {
    LogService* log = logService();
    return log != nullptr && log->defineChannel(channel, iconId);
}

bool logSetCurrentChannel(const std::wstring& channel) {
    LogService* log = logService();
    return log != nullptr && log->setCurrentChannel(channel);
}

void logClearChannel(const std::wstring& channel) {
    if (LogService* log = logService()) log->clearChannel(channel);
}

void logClearAll() {
    if (LogService* log = logService()) log->clearAll();
}

int logChannelCount() {
    LogService* log = logService();
    return log != nullptr ? log->channelCount() : 0;
}

bool logGetChannels(std::vector<std::wstring>& out) {
    LogService* log = logService();
    return log != nullptr && log->getChannels(out);
}

bool logGetChannelIconId(const std::wstring& channel, std::string& out) {
    LogService* log = logService();
    return log != nullptr && log->getChannelIconId(channel, out);
}

int logRecordCountOfChannel(const std::wstring& channel) {
    LogService* log = logService();
    return log != nullptr ? log->recordCountOfChannel(channel) : -1;
}

bool logGetRecordByIndex(const std::wstring& channel, int index, std::wstring& text, float& level) {
    LogService* log = logService();
    return log != nullptr && log->getRecordByIndex(channel, index, text, level);
}

int logRecordCount() {
    LogService* log = logService();
    return log != nullptr ? log->recordCount() : 0;
}

bool logConnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    LogService* log = logService();
    return log != nullptr && log->connectSignal(kind, listener, slot);
}

void logDisconnectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) {
    if (LogService* log = logService()) log->disconnectSignal(kind, listener, slot);
}

void logSetLevel(float level) {
    if (LogService* log = logService()) log->setLevel(level);
}

float logLevel() {
    LogService* log = logService();
    return log != nullptr ? log->level() : 0.0f;
}

void logSetEnable(bool enable) {
    if (LogService* log = logService()) log->setEnable(enable);
}

}  // namespace kiv
