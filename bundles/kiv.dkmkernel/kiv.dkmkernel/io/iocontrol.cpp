/*
 * Creates the I/O variables while idle, starts and stops the threads, and runs the read and write
 * cycles. The work thread's trigger wakes both cycle threads. A cycle that works with brackets
 * opens them for its due variables under its own lock, calls the owner or the devices with no lock
 * held, then locks again to close them. Code that adds or drops variables takes both locks, read
 * before write, so either one alone is enough to look at the variable tables. Raw variable
 * pointers are used outside the locks during a cycle, so stop joins the threads before it deletes
 * anything.
 */
#include "kiv.dkmkernel/io/iocontrol.h"

#include <algorithm>
#include <exception>

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/io/iodeviceagent.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"
#include "kiv/base/textutils.h"

namespace kiv::dkmkernel::io {

namespace {

constexpr const char* kControlUnit = "IoControl";

template <class T>
std::unique_ptr<IVariable> makeVariable(IoControl& control, VariableQueue* buffer, int index,
                                        const std::string& name, IoDeviceAgent* agent, int period,
                                        int type, int readDepth, int writeDepth) {
    return std::make_unique<Variable<T>>(control, index, name, agent, period, type, buffer,
                                         readDepth, writeDepth);
}

}  // namespace

IoControl::IoControl(IoOwner* owner, KernelClock& clock, Driving driving)
    : owner_(owner),
      clock_(clock),
      driving_(driving),
      workThread_([this] { return state(); }, [this] { trigger(); }),
      readThread_([this](int64_t t) { readCycle(t); }),
      writeThread_([this](int64_t t) { writeCycle(t); }) {}

IoControl::~IoControl() {
    stop();
    // stop skips the joins when the control is already idle, so they are repeated here before the
    // members go.
    workThread_.stop();
    readThread_.stop();
    writeThread_.stop();
    dropVariables();
}

void IoControl::dropVariables() {
    std::lock_guard<std::mutex> read(readCycleLock_);
    std::lock_guard<std::mutex> write(writeCycleLock_);
    // Users go before what they point to: the ordered list holds raw pointers into variables_, and
    // each variable was handed a raw pointer to its agent.
    ordered_.clear();
    variables_.clear();
    agents_.clear();
}

IVariable* IoControl::createVariable(VariableQueue* buffer, int index, const std::string& name,
                                     int type, IDevice* device, int period, bool readable,
                                     bool writable, int readDepth, int writeDepth, double deviceMin,
                                     double deviceMax, double configMin, double configMax) {
    if (state_.load() != kIdle || device == nullptr || (!readable && !writable)) return nullptr;
    std::lock_guard<std::mutex> read(readCycleLock_);
    std::lock_guard<std::mutex> write(writeCycleLock_);
    std::unique_ptr<IoDeviceAgent>& agent = agents_[device];
    if (!agent) agent = std::make_unique<IoDeviceAgent>(device, *this);
    auto existing = variables_.find(name);
    if (existing != variables_.end()) return existing->second.get();
    // Depths below 2, zero and negatives included, become 1; a depth of 5 stays 5.
    readDepth = readDepth < 2 ? 1 : readDepth;
    writeDepth = writeDepth < 2 ? 1 : writeDepth;
    std::unique_ptr<IVariable> made;
    switch (type) {
        case kValueDouble:
            made = makeVariable<double>(*this, buffer, index, name, agent.get(), period, type,
                                        readDepth, writeDepth);
            break;
        case kValueBool:
            made = makeVariable<bool>(*this, buffer, index, name, agent.get(), period, type,
                                      readDepth, writeDepth);
            break;
        case kValueInt32:
            made = makeVariable<int>(*this, buffer, index, name, agent.get(), period, type,
                                     readDepth, writeDepth);
            break;
        case kValueUInt32:
            made = makeVariable<unsigned int>(*this, buffer, index, name, agent.get(), period, type,
                                              readDepth, writeDepth);
            break;
        case kValueString:
            made = makeVariable<std::string>(*this, buffer, index, name, agent.get(), period, type,
                                             readDepth, writeDepth);
            break;
        default:
            return nullptr;
    }
    made->setRanges(deviceMin, deviceMax, configMin, configMax);
    made->setAccess(readable, writable);
    IVariable* result = made.get();
    variables_.emplace(name, std::move(made));
    // Keeps ordered_ sorted by name without a full sort: with "a" and "c" present, "b" is inserted
    // at index 1. The search relies on the list already being in order.
    const auto at = std::lower_bound(ordered_.begin(), ordered_.end(), name,
                                     [](const OrderedVariable& entry, const std::string& key) {
                                         return entry.variable->name() < key;
                                     });
    ordered_.insert(at, {result, result->readChannelAddress()});
    return result;
}

IVariable* IoControl::getVariable(const std::string& name) {
    std::lock_guard<std::mutex> hold(writeCycleLock_);
    auto found = variables_.find(name);
    // The pointer stays valid until dropVariables: the map owns each variable through a
    // unique_ptr, so later insertions do not move it.
    return found != variables_.end() ? found->second.get() : nullptr;
}

std::size_t IoControl::variableCount() {
    std::lock_guard<std::mutex> hold(readCycleLock_);
    return variables_.size();
}

void IoControl::resetFailureLogs() {
    std::lock_guard<std::mutex> hold(writeCycleLock_);
    for (auto& [device, agent] : agents_) agent->resetFailureLog();
}

bool IoControl::start() {
    resetFailureLogs();
    // Refuses a paused control as well as a running one; a paused one continues through resume.
    if (state_.load() != kIdle) return false;
    {
        std::lock_guard<std::mutex> read(readCycleLock_);
        if (variables_.empty()) return false;
    }
    {
        std::lock_guard<std::mutex> hold(timeLock_);
        startTime_ = clock_.wallNow();
    }
    // The zero point of elapsedMs: started at steady time 5000, a reading at 5250 gives 250.
    startSteady_ = clock_.steadyMs();
    cycleTime_ = 0;
    {
        std::lock_guard<std::mutex> read(readCycleLock_);
        std::lock_guard<std::mutex> write(writeCycleLock_);
        // An offset an agent learnt before this point was measured against the old start, so it is
        // forgotten once startSteady_ has moved and before the first cycle runs.
        for (auto& [device, agent] : agents_) agent->restart();
    }
    state_ = kRunning;
    startThreads();
    return true;
}

bool IoControl::pause() {
    resetFailureLogs();
    int running = kRunning;
    // Succeeds only from running; idle or already paused gives false and leaves the state alone.
    // The threads are not joined here.
    return state_.compare_exchange_strong(running, kPaused);
}

bool IoControl::resume() {
    resetFailureLogs();
    int paused = kPaused;
    if (!state_.compare_exchange_strong(paused, kRunning)) return false;
    startThreads();
    return true;
}

void IoControl::stop() {
    resetFailureLogs();
    if (state_.load() == kIdle) {
        dropVariables();  // made for a start that did not happen
        return;
    }
    // Set before the joins, so that a read cycle still under way finds the control idle and skips
    // the handover to its owner.
    state_ = kIdle;
    // The work thread ends first because its trigger calls into the other two. With all three
    // joined, no cycle can still hold a variable that dropVariables deletes.
    workThread_.stop();
    readThread_.stop();
    writeThread_.stop();
    dropVariables();
}

void IoControl::startThreads() {
    if (driving_ != Driving::Threads) return;
    readThread_.start();
    writeThread_.start();
    workThread_.start();
}

DateTime IoControl::startTime() const {
    std::lock_guard<std::mutex> hold(timeLock_);
    return startTime_;
}

void IoControl::readCycle(int64_t t) {
    if (owner_ != nullptr && owner_->takesReadSamples()) return takeReadCycle(t);
    std::vector<IVariable*>& batch = readBatch_;
    batch.clear();
    {
        std::lock_guard<std::mutex> hold(readCycleLock_);
        // Taken once for the whole cycle; device agents use it as the time of samples that come
        // without a time stamp.
        cycleTime_ = elapsedMs();
        for (const OrderedVariable& entry : ordered_) {
            IVariable* variable = entry.variable;
            // The order matters: the consumer bracket is opened only for a variable that is due,
            // and only those that opened it enter the batch, so each one is closed again below.
            if (variable->readDue(t) && variable->beginReadConsume()) batch.push_back(variable);
        }
        if (batch.empty()) return;
    }
    // Called without the lock, because std::mutex is not recursive and an owner calling
    // variableCount from here would block itself. While paused the batch is still handed over;
    // only idle skips it, and the brackets are closed either way.
    if (state_.load() != kIdle && owner_ != nullptr) owner_->onReadCycle(batch);
    std::lock_guard<std::mutex> hold(readCycleLock_);
    for (IVariable* variable : batch) variable->endReadConsume();
}

void IoControl::takeReadCycle(int64_t t) {
    ReadSamples& samples = readSamples_;
    samples.clear();
    {
        std::lock_guard<std::mutex> hold(readCycleLock_);
        cycleTime_ = elapsedMs();
        // Each take starts with an exchange that waits for the variable's lines: they are
        // fetched a few variables ahead.
        constexpr std::size_t kAhead = 8;
        const std::size_t count = ordered_.size();
        for (std::size_t i = 0; i < count; ++i) {
            // The bound keeps the look-ahead inside the list: with 20 variables, index 11 still
            // fetches number 19 and from index 12 on nothing is fetched. The channel is fetched
            // for writing, since the take modifies it.
            if (i + kAhead < count) {
                __builtin_prefetch(ordered_[i + kAhead].variable);
                __builtin_prefetch(ordered_[i + kAhead].readChannel, 1);
            }
            ordered_[i].variable->takeDue(t, samples);
        }
    }
    // Taken while not running, they go as a batch read then would: unconsumed.
    if (samples.isEmpty() || !isRunning()) return;
    owner_->onReadSamples(samples);
}

void IoControl::writeCycle(int64_t t) {
    std::vector<IVariable*> list;
    // Groups the due names so that each device gets one write call: three due variables, two of
    // them on one device, make two calls, one with two names and one with a single name.
    std::map<IoDeviceAgent*, std::vector<std::string>> byDevice;
    {
        std::lock_guard<std::mutex> hold(writeCycleLock_);
        for (const OrderedVariable& entry : ordered_) {
            IVariable* variable = entry.variable;
            if (variable->writeDue(t) && variable->beginWriteConsume()) {
                list.push_back(variable);
                byDevice[variable->agent()].push_back(variable->name());
            }
        }
    }
    if (list.empty()) return;
    for (auto& [agent, names] : byDevice) {
        IDevice* device = agent->device();
        bool ok = false;
        try {
            // An exception counts as a failed write, so one failing device does not keep the
            // others from their turn.
            ok = device->write(names) == RESULT_OK;
        } catch (...) {
            ok = false;
        }
        bool logIt = false;
        bool report = false;
        {
            std::lock_guard<std::mutex> hold(writeCycleLock_);
            if (ok) {
                report = agent->noteWriteSuccess();
            } else {
                // Read before noteWriteFailure sets the failing mark, so only the first failure in
                // a row is reported. The results fail, fail, success report false, nothing, then
                // true. Logging is decided separately, by time.
                report = !agent->isFailing();
                logIt = agent->noteWriteFailure(clock_.steadyMs());
            }
        }
        if (logIt) {
            std::string deviceName;
            // A failing device may throw here too; the line is then logged without relying on the
            // name.
            try {
                device->getName(deviceName);
            } catch (...) {
            }
            logKernel(kKernelChannel, 2, kControlUnit, __LINE__,
                      L"写设备数据失败: " + toWString(deviceName));
        }
        if (report && owner_ != nullptr) owner_->onDeviceWriteStatus(device, ok);
    }
    // The write brackets stay open until every device has been called, so the values in the
    // batches remain in place while the devices fetch them.
    std::lock_guard<std::mutex> hold(writeCycleLock_);
    for (IVariable* variable : list) variable->endWriteConsume();
}

void IoControl::trigger() {
    // One reading for both threads, so the read and write cycles of a trigger judge what is due by
    // the same time.
    const int64_t now = clock_.steadyMs();
    readThread_.trigger(now);
    writeThread_.trigger(now);
}

}  // namespace kiv::dkmkernel::io
