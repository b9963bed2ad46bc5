#pragma once
// The warning manager of a data model: runs the alarm process of every variable with an
// enabled alarm against each evaluation frame, counts delayed alarms down on its own thread,
// keeps the table of active alarms (one entry per variable and limit), stamps their codes into
// the frames and reports every raise and clear to its listener.

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv/data/variant.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

class CVariableDefineMap;
class FrameObject;
class IVariableWarningProcess;

// Receives raised and cleared alarms (the model object); called from the model's work thread
// and from the delay thread.
class WarningListener {
public:
    virtual void postAlarmRaised(int variableIndex, int limitIndex, int64_t time, int code,
                                 const data::Variant& value) = 0;
    virtual void postAlarmCleared(int variableIndex, int limitIndex, int64_t time, int code,
                                  const data::Variant& value) = 0;

protected:
    ~WarningListener() = default;
};

// One fault definition: what the alarm code of a limit stands for.
struct FaultDefine {
    int code = 0;
    std::wstring errorCode;
    std::string style;
    std::wstring description;
    int64_t attribute = 0;
};

class WarningManager {
public:
    // Delay thread period and countdown step in milliseconds.
    static constexpr int kTick = 100;

    // Driven by hand, start makes no delay thread: the caller runs countDown once a tick.
    explicit WarningManager(const CVariableDefineMap* definitions,
                            KernelClock& clock = KernelClock::system(),
                            Driving driving = Driving::Threads);
    ~WarningManager();
    WarningManager(const WarningManager&) = delete;
    WarningManager& operator=(const WarningManager&) = delete;

    void setListener(WarningListener* listener) { listener_ = listener; }
    // New processes from the dictionary (while stopped); false when it gives none.
    bool reloadProcesses();
    void dropProcesses();
    // Takes a process over (tests build their own).
    void addProcess(std::unique_ptr<IVariableWarningProcess> process);

    // Starts the delay thread.
    void start();
    // Joins the delay thread and drops the pending delays; their machines return to normal.
    // Active alarms stay.
    void stop();

    // Stamps the active codes into the frame, then runs every process on it (work thread).
    void evaluate(FrameObject& frame);
    // The delay path of a limit with a delay: starts, cancels or clears (see the processes).
    void scheduleDelayed(IVariableWarningProcess* process, int limitIndex, bool condition, int code,
                         int delayMs, const data::Variant& value);
    // One pass of the delay thread: every pending delay is `elapsedMs` shorter; expired ones
    // raise their alarm.
    void countDown(int elapsedMs);
    std::size_t pendingDelays() const;

    // Reports of the processes.
    void raise(int variableIndex, int limitIndex, int code, const data::Variant& value);
    void clear(int variableIndex, int limitIndex, int code, const data::Variant& value);

    // (variable index, code) of every active alarm, in variable and limit order.
    std::vector<std::pair<int, int>> activeAlarms() const;
    // The state number of every process's machines, process by process in limit order (while
    // no frame is evaluated).
    std::vector<int> machineStates() const;

    // Fault definitions by code; a definition replaces the one with the same code.
    void defineFault(const FaultDefine& fault);
    void clearFaults();
    // "code", "errorcode", "style" and "desc" of the fault; false for an unknown code.
    bool getWarningInfo(int code, data::Record& out) const;
    bool getWarningAttribute(int code, int64_t& out) const;

private:
    struct DelayTask {
        int limitIndex;
        int code;
        IVariableWarningProcess* process;
        int remaining;
        data::Variant value;
    };
    struct ActiveAlarm {
        int code;
        uint64_t sequence;  // later raises win when stamping
    };

    void delayThreadMain();

    const CVariableDefineMap* definitions_;
    KernelClock& clock_;
    Driving driving_;
    mutable std::mutex faultLock_;
    std::map<int, FaultDefine> faults_;
    WarningListener* listener_ = nullptr;
    std::vector<std::unique_ptr<IVariableWarningProcess>> processes_;
    std::thread thread_;
    std::mutex threadLock_;
    std::condition_variable wake_;
    bool running_ = false;
    mutable std::mutex delayLock_;
    std::map<std::string, DelayTask> delayTasks_;
    mutable std::mutex activeLock_;
    std::map<std::pair<int, int>, ActiveAlarm> activeAlarms_;  // (variable, limit)
    uint64_t sequence_ = 0;
};

}  // namespace kiv::dkmkernel
