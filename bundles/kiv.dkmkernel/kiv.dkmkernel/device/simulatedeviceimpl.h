#pragma once
// The simulated device: while open, feeds every variable bound to it a sample five times a
// second, in device units, without hardware: by default a sine one degree a step, each variable
// one degree behind the one before it in name order, switches on at random; a variable named in
// the device's "configure" record follows the wave given there (simulatedwave.h).

#include <map>
#include <mutex>
#include <random>
#include <string>

#include "kiv.dkmkernel/device/devicecomponent.h"
#include "kiv.dkmkernel/device/simulatedwave.h"
#include "kiv.dkmkernel/device/steppedthread.h"
#include "kiv/base/datetime.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv::dkmkernel {

class SimulateDeviceImpl : public DeviceComponent<IDevice> {
public:
    // Milliseconds between two steps.
    static constexpr int kStep = 200;

    explicit SimulateDeviceImpl(StepWaiter& waiter = StepWaiter::system()) : stepper_(waiter) {}
    ~SimulateDeviceImpl() override;

    // Takes the waves of the variables the record names (one child record per variable); a
    // child whose wave cannot be read is logged and its variable keeps the default sine.
    RESULT configure(const data::Record& configure) override;
    RESULT start(IComponent* model) override;
    RESULT stop() override;
    RESULT open() override;
    RESULT close() override;
    RESULT isOpen(bool& open) override;
    // Keeps the reader by its variable's name; a name already present answers RESULT_NONE.
    RESULT addVariable(IComponent* variable, const data::Record& address) override;
    RESULT clearVariables() override;
    // Written values do not influence the simulation.
    RESULT write(const std::vector<std::string>& names) override;
    using DeviceComponent<IDevice>::write;

    // One step over every reader (the thread's work); `step` counts from 1.
    void generate(int step);

private:
    bool isOnline();

    std::mutex threadLock_;  // start and stop
    SteppedThread stepper_;
    std::mutex stateLock_;
    bool online_ = false;
    std::mutex lock_;  // the readers and the waves
    std::map<std::string, ComponentWeakHandle> readers_;
    std::map<std::string, SimulatedWave> waves_;
    std::minstd_rand random_;
    DateTime startTime_;
};

}  // namespace kiv::dkmkernel
