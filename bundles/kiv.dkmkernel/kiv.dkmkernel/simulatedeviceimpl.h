#pragma once
// The simulated device: produces values for its variables without hardware.

#include "kiv.dkmkernel/devicecomponent.h"

namespace kiv::dkmkernel {

// The generator (its thread, its variables and their readers) comes with the I/O layer; until
// then the device cannot be opened or started.
class SimulateDeviceImpl : public DeviceComponent<IDevice> {
public:
    SimulateDeviceImpl() = default;
    ~SimulateDeviceImpl() override;

    RESULT start(IComponent* model) override;
    RESULT stop() override;
    RESULT open() override;
    RESULT close() override;
    RESULT isOpen(bool& open) override;
    RESULT addVariable(IComponent* variable, const data::Record& address) override;
    RESULT clearVariables() override;
    RESULT write(const std::vector<std::string>& names) override;
    using DeviceComponent<IDevice>::write;
};

}  // namespace kiv::dkmkernel
