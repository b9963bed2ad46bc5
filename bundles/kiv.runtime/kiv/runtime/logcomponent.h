#pragma once
// The runtime log "kiv.CoreLogComponent": record lines into the log file, named channels in
// memory and the signals of the log views.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv/component/basiccomponent.h"
#include "kiv/component/eventid.h"
#include "kiv/data/record.h"
#include "kiv/log/log.h"
#include "kiv/log/logservice.h"
#include "kiv/support/lock.h"
#include "kivcommon/api.h"

namespace kiv {

class LogChannel;
class LogFile;

// Hands every accepted record to the log file on the calling thread and keeps it in its
// channel on the owner thread (the one that constructed the log). Other threads' channel
// operations are queued and carried to the owner thread through the run-later queue. Queries
// may be called from any thread; signals are sent on the owner thread only.
class KIV_API Log : public BasicComponent, public LogService {
public:
    static constexpr const char* kClassId = "kiv.CoreLogComponent";
    static constexpr float kDefaultLevel = 5.0f;
    static constexpr float kMaxLevel = 10.0f;

    explicit Log(LogFile& file);
    ~Log() override;

    // The process-wide log, created while the runtime library loads; the functions of log.h
    // reach it.
    static Log& instance();

    // The log lives as long as its owner; releasing it does nothing.
    void release() override {}
    RESULT command(const std::string&, VariantIO**, int) override { return RESULT_NO_SERVICE; }
    // Carries out the operations queued by other threads, in call order.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

    bool writeRecord(const std::wstring& channel, const std::wstring& text, float level,
                     bool save) override;
    bool defineChannel(const std::wstring& channel, const std::string& iconId) override;
    bool setCurrentChannel(const std::wstring& channel) override;
    void clearChannel(const std::wstring& channel) override;
    void clearAll() override;

    int channelCount() const override;
    bool getChannels(std::vector<std::wstring>& out) const override;
    bool getChannelIconId(const std::wstring& channel, std::string& out) const override;
    int recordCountOfChannel(const std::wstring& channel) const override;
    bool getRecordByIndex(const std::wstring& channel, int index, std::wstring& text,
                          float& level) const override;
    int recordCount() const override;

    bool connectSignal(LogSignalType kind, IComponent* listener, const std::string& slot) override;
    void disconnectSignal(LogSignalType kind, IComponent* listener,
                          const std::string& slot) override;

    void setLevel(float level) override;
    float level() const override { return level_.load(); }
    void setEnable(bool enable) override { enabled_ = enable; }
    bool isEnabled() const { return enabled_; }

    // False once shut down: channel and record operations then answer their empty results.
    bool isAvailable() const { return alive_; }
    // Library unload: destroys every channel; later channel and record calls do nothing.
    void shutdown();
    bool isOwnerThread() const { return std::this_thread::get_id() == owner_; }

    static const EventId& addRecordSignal();
    static const EventId& removeChannelSignal();
    static const EventId& clearAllSignal();
    static const EventId& currentChannelSignal();

private:
    using ChannelMap = std::map<std::wstring, std::unique_ptr<LogChannel>>;

    void addRecordHere(const std::wstring& channel, const std::wstring& text, float level,
                       bool save);
    void defineChannelHere(const std::wstring& channel, const std::string& iconId);
    bool setCurrentChannelHere(const std::wstring& channel);
    void clearChannelHere(const std::wstring& channel);
    void clearAllHere();
    // Appends one pending operation; `wakeUnderLock` queues the run-later item while the
    // pending lock is held. Answers the queueing result.
    bool queue(data::Record* operation, bool wakeUnderLock);
    bool wake();
    void carryOut(const data::Record& operation);
    void sendChannelSignal(const EventId& id, const std::wstring& channel);

    LogFile& file_;
    std::thread::id owner_;
    std::atomic<float> level_{kDefaultLevel};
    std::atomic<bool> enabled_{true};
    std::atomic<bool> alive_{true};

    mutable std::mutex channelsMutex_;  // guards the table; never held while calling out
    ChannelMap channels_;

    Lock pendingLock_;  // guards pending_ alone; may be held while the run-later queue is entered
    data::Record pending_;
};

}  // namespace kiv
