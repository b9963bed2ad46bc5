#pragma once
// The device layer of one data model: owns the I/O variables, one agent per device and the
// work, read and write threads, and runs the read cycle (collects the variables whose samples
// are due and hands them to its owner) and the write cycle (tells each device, once per cycle,
// which of its variables have values waiting).

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.dkmkernel/io/iocyclethread.h"
#include "kiv.dkmkernel/io/ioworkthread.h"
#include "kiv.dkmkernel/io/kernelclock.h"
#include "kiv.dkmkernel/io/readsamples.h"
#include "kiv/base/datetime.h"

namespace kiv::dkmkernel {

class IDevice;
class VariableQueue;

namespace io {

class IVariable;
class IoDeviceAgent;

// What the I/O control hands its owner (the model object). Called with no lock of the I/O
// layer held.
class IoOwner {
public:
    // True when the owner takes each read cycle's samples straight out of the channels
    // (onReadSamples) rather than from the variables' batches (onReadCycle). Asked every cycle.
    virtual bool takesReadSamples() const { return false; }
    // The variables whose read batches are ready (read thread).
    virtual void onReadCycle(const std::vector<IVariable*>& /*variables*/) {}
    // A read cycle's samples (read thread); the owner may take them by swapping: what is left
    // in `samples` is cleared before the next cycle.
    virtual void onReadSamples(ReadSamples& /*samples*/) {}
    // A device's write failed (`ok` false), or succeeded after failing (write thread).
    virtual void onDeviceWriteStatus(IDevice* device, bool ok) = 0;

protected:
    ~IoOwner() = default;
};

class IoControl {
public:
    enum State : int { kIdle = 0, kRunning = 1, kPaused = 2 };

    // Who runs the cycles: the control's own threads, or the caller (readCycle, writeCycle).
    using Driving = dkmkernel::Driving;

    explicit IoControl(IoOwner* owner, KernelClock& clock = KernelClock::system(),
                       Driving driving = Driving::Threads);
    // Stops the control; every variable and agent goes.
    ~IoControl();
    IoControl(const IoControl&) = delete;
    IoControl& operator=(const IoControl&) = delete;

    // Null while not idle, without a device or access, or for an unknown type code; the
    // existing variable, unchanged, for a known name.
    IVariable* createVariable(VariableQueue* buffer, int index, const std::string& name, int type,
                              IDevice* device, int period, bool readable, bool writable,
                              int readDepth, int writeDepth, double deviceMin = 0,
                              double deviceMax = 32000.0, double configMin = 0,
                              double configMax = 32000.0);
    // The variable of that name, or null. Marks nothing.
    IVariable* getVariable(const std::string& name);
    std::size_t variableCount();

    // False without variables.
    bool start();
    bool pause();
    bool resume();
    // Joins the threads and deletes every variable and agent (also those made while idle).
    void stop();

    // One cycle at the trigger time `t` (steady ms); called by the read and write threads.
    void readCycle(int64_t t);
    void writeCycle(int64_t t);
    // Wakes both cycle threads with the current steady time; called by the work thread.
    void trigger();

    void setInterval(int milliseconds) { workThread_.setInterval(milliseconds); }
    int interval() const { return workThread_.interval(); }
    int state() const { return state_.load(); }
    bool isRunning() const { return state_.load() == kRunning; }
    // The wall-clock time of the last start.
    DateTime startTime() const;
    // Milliseconds since the last start, and the same at the beginning of the current read
    // cycle (steady clock).
    int64_t elapsedMs() const { return clock_.steadyMs() - startSteady_.load(); }
    int64_t cycleTime() const { return cycleTime_.load(); }

    KernelClock& clock() const { return clock_; }

private:
    void resetFailureLogs();
    void startThreads();
    // The read cycle for an owner that takes the samples out of the channels.
    void takeReadCycle(int64_t t);
    void dropVariables();

    std::mutex readCycleLock_;
    std::mutex writeCycleLock_;
    std::map<std::string, std::unique_ptr<IVariable>> variables_;
    // The same in name order, each with its read channel, for the cycles' scans.
    struct OrderedVariable {
        IVariable* variable;
        const void* readChannel;
    };
    std::vector<OrderedVariable> ordered_;
    // The read cycle's own, kept from cycle to cycle (only the read cycle uses them).
    std::vector<IVariable*> readBatch_;
    ReadSamples readSamples_;
    std::map<IDevice*, std::unique_ptr<IoDeviceAgent>> agents_;
    std::atomic<int> state_{kIdle};
    IoOwner* owner_;
    KernelClock& clock_;
    Driving driving_;
    mutable std::mutex timeLock_;
    DateTime startTime_;
    std::atomic<int64_t> startSteady_{0};
    std::atomic<int64_t> cycleTime_{0};
    // Last: the threads end before anything they use.
    WorkThread workThread_;
    CycleThread readThread_;
    CycleThread writeThread_;
};

}  // namespace io
}  // namespace kiv::dkmkernel
