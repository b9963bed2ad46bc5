#pragma once
// What the log functions of log.h reach: the log component installs its process-wide instance
// while the runtime library loads.

#include <string>
#include <vector>

#include "kiv/log/logsignals.h"
#include "kivcommon/api.h"

namespace kiv {

class IComponent;

// One operation for each function of log.h, with the meaning given there.
class KIV_API LogService {
public:
    virtual ~LogService() = default;

    virtual bool writeRecord(const std::wstring& channel, const std::wstring& text, float level,
                             bool save) = 0;
    virtual bool defineChannel(const std::wstring& channel, const std::string& iconId) = 0;
    virtual bool setCurrentChannel(const std::wstring& channel) = 0;
    virtual void clearChannel(const std::wstring& channel) = 0;
    virtual void clearAll() = 0;

    virtual int channelCount() const = 0;
    virtual bool getChannels(std::vector<std::wstring>& out) const = 0;
    virtual bool getChannelIconId(const std::wstring& channel, std::string& out) const = 0;
    virtual int recordCountOfChannel(const std::wstring& channel) const = 0;
    virtual bool getRecordByIndex(const std::wstring& channel, int index, std::wstring& text,
                                  float& level) const = 0;
    virtual int recordCount() const = 0;

    virtual bool connectSignal(LogSignalType kind, IComponent* listener,
                               const std::string& slot) = 0;
    virtual void disconnectSignal(LogSignalType kind, IComponent* listener,
                                  const std::string& slot) = 0;

    virtual void setLevel(float level) = 0;
    virtual float level() const = 0;
    virtual void setEnable(bool enable) = 0;
};

// Answers the process's log service, making it on first use.
using LogServiceInstance = LogService& (*)();
// Until an instance function is installed the functions of log.h write nothing and answer 0,
// false or -1.
void installLogService(LogServiceInstance instance);

}  // namespace kiv
