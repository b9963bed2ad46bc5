/*
 * Feeds simulated samples to the variable readers bound to it, from a stepped thread that calls
 * generate while the device is online. Samples need both start, which runs the thread, and open,
 * which sets the online flag, in either order; close undoes both, so a reopened device needs start
 * again. Three mutexes divide the state: one for starting and stopping, one for the online flag,
 * one for the readers and waves that a step walks through. Waves come from configure, and a
 * variable without one gets the default signal.
 */
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"

#include <cmath>
#include <cstdint>

#include "kiv.dkmkernel/device/readbracket.h"
#include "kiv.dkmkernel/imodel.h"
#include "kiv.dkmkernel/io/iochannel.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel {

namespace {

constexpr const char* kSimulateUnit = "SimulateDeviceImpl";
constexpr double kDegree = 3.14159265 / 180;

}  // namespace

// The thread's work uses this object's members, so it is stopped through close before anything is
// released.
SimulateDeviceImpl::~SimulateDeviceImpl() {
    close();
    this->runtimeData().release();
}

// Reads all the waves before taking the lock, then swaps the map in whole, so a step sees either
// the old set or the new one. Waves from an earlier call do not survive, an empty record returns
// every variable to the default, and of two children with the same keyword the later valid one
// wins.
RESULT SimulateDeviceImpl::configure(const data::Record& configure) {
    std::map<std::string, SimulatedWave> waves;
    for (unsigned int i = 0; i < configure.count(); ++i) {
        const data::Record& variable = configure.const_at(i);
        SimulatedWave wave;
        std::wstring error;
        if (readSimulatedWave(variable, wave, error)) {
            waves[variable.keyword()] = wave;
        } else {
            logKernel(kIoControlChannel, 2, kSimulateUnit, __LINE__, error);
        }
    }
    std::lock_guard<std::mutex> hold(lock_);
    waves_ = std::move(waves);
    return RESULT_OK;
}

// A null model answers RESULT_OK without starting the thread; a component that is not an IModel
// still starts it, just without a start time.
RESULT SimulateDeviceImpl::start(IComponent* model) {
    if (model == nullptr) return RESULT_OK;
    if (IModel* typed = IModel::cast(model)) typed->getStartTime(startTime_);
    std::lock_guard<std::mutex> hold(threadLock_);
    // Steps count while the device is open, from 1 at every start.
    const bool created = stepper_.start(kStep, [this, step = 0](int) mutable {
        if (isOnline()) generate(++step);
    });
    if (created)
        logKernel(kIoControlChannel, 3, kSimulateUnit, __LINE__, L"创建SimulateDevice设备");
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::stop() {
    std::lock_guard<std::mutex> hold(threadLock_);
    if (!stepper_.isRunning()) return RESULT_OK;
    stepper_.stop();
    logKernel(kIoControlChannel, 3, kSimulateUnit, __LINE__, L"销毁SimulateDevice设备");
    return RESULT_OK;
}

bool SimulateDeviceImpl::isOnline() {
    std::lock_guard<std::mutex> state(stateLock_);
    return online_;
}

RESULT SimulateDeviceImpl::open() {
    std::lock_guard<std::mutex> state(stateLock_);
    online_ = true;
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::close() {
    // Comes before the state lock because a running step takes that lock in isOnline; stopping the
    // thread while holding it could leave both waiting.
    stop();
    std::lock_guard<std::mutex> state(stateLock_);
    online_ = false;
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::isOpen(bool& open) {
    std::lock_guard<std::mutex> state(stateLock_);
    open = online_;
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::addVariable(IComponent* variable, const data::Record&) {
    IVariableReader* reader = IVariableReader::cast(variable);
    std::string name;
    if (reader == nullptr || reader->getName(name) != RESULT_OK) return RESULT_NONE;
    std::lock_guard<std::mutex> hold(lock_);
    if (readers_.count(name) != 0) return RESULT_NONE;
    readers_[name].assign(variable);
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::clearVariables() {
    std::lock_guard<std::mutex> hold(lock_);
    readers_.clear();
    return RESULT_OK;
}

RESULT SimulateDeviceImpl::write(const std::vector<std::string>& names) {
    std::lock_guard<std::mutex> hold(lock_);
    for (const std::string& name : names) {
        auto found = readers_.find(name);
        if (found == readers_.end()) continue;
        // The pending writes are looked at but not applied; names that are not bound are skipped.
        if (IVariableReader* reader = IVariableReader::cast(found->second.get())) {
            int count = 0;
            reader->getWriteCount(count);
            reader->isBound();
        }
    }
    return RESULT_OK;
}

void SimulateDeviceImpl::generate(int step) {
    std::lock_guard<std::mutex> hold(lock_);
    // With 200 ms a step, step 5 gives 5 * 200 / 1000 = 1 second.
    const double seconds = static_cast<double>(step) * kStep / 1000;
    int position = 0;
    for (auto& [name, handle] : readers_) {
        // Counted before the bracket is tried, so a reader that takes no samples now does not
        // shift the angles of those after it. At step 10 the third name has phase 2 and uses 12
        // degrees.
        const int phase = position++;
        IVariableReader* reader = IVariableReader::cast(handle.get());
        ReadBracket bracket(reader);
        if (!bracket.isOpen()) continue;
        double deviceMin = 0;
        double deviceMax = 0;
        double configMin = 0;
        double configMax = 0;
        int type = 0;
        reader->getRanges(deviceMin, deviceMax, configMin, configMax);
        reader->getType(type);
        const auto wave = waves_.find(name);
        const bool shaped = wave != waves_.end();
        const double angle = static_cast<double>(step + phase) * kDegree;
        // The default sine is lifted to 0..2 and scaled to the device range: for 0 to 10 at 30
        // degrees, (0.5 + 1) * 5 + 0 = 7.5.
        const double v = shaped
                             ? wave->second.valueAt(seconds, deviceMin, deviceMax)
                             : (std::sin(angle) + 1) * ((deviceMax - deviceMin) * 0.5) + deviceMin;
        switch (type) {
            case kValueDouble:
                reader->pushDouble(io::NO_TIME, v, 0, 1);
                break;
            case kValueBool:
                // Without a wave, only remainders 96 to 99 switch it on, about 4 samples in 100.
                reader->pushBool(io::NO_TIME,
                                 shaped ? wave->second.isOn(seconds) : random_() % 100 > 95, 0, 1);
                break;
            case kValueInt32:
                reader->pushInt(io::NO_TIME, static_cast<int>(v), 0, 1);
                break;
            case kValueUInt32:
                // Going through a signed 64-bit value keeps negatives defined: -1.5 becomes -1 and
                // then 4294967295, where a direct cast to unsigned would be undefined.
                reader->pushUInt(io::NO_TIME,
                                 static_cast<unsigned int>(static_cast<int64_t>(v) & 0xffffffff), 0,
                                 1);
                break;
            default:
                break;
        }
    }
}

}  // namespace kiv::dkmkernel
