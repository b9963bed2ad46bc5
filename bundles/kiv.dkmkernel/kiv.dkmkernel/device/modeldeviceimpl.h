#pragma once
// A device whose every operation succeeds without effect: variables bound to it never receive
// samples, and their write batches are dropped.

#include "kiv.dkmkernel/device/devicecomponent.h"
#include "kiv.dkmkernel/imodeldevice.h"

namespace kiv::dkmkernel {

class ModelDeviceImpl : public DeviceComponent<IModelDevice> {
public:
    RESULT start(IComponent*) override { return RESULT_OK; }
    RESULT stop() override { return RESULT_OK; }
    RESULT open() override { return RESULT_OK; }
    RESULT close() override { return RESULT_OK; }
    RESULT isOpen(bool&) override { return RESULT_OK; }
    RESULT addVariable(IComponent*, const data::Record&) override { return RESULT_OK; }
    RESULT clearVariables() override { return RESULT_OK; }
    RESULT write(const std::vector<std::string>&) override { return RESULT_OK; }
    RESULT setValue(long long) override { return RESULT_OK; }
    using DeviceComponent<IModelDevice>::write;
};

}  // namespace kiv::dkmkernel
