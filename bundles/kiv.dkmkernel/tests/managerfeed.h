#pragma once
// An I/O owner that hands each read cycle straight to a variable manager, as the model object
// does (for the tests and benchmarks of the live-value road).

#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/model/modelvariablemanager.h"

namespace kivtest {

class ManagerFeed : public kiv::dkmkernel::io::IoOwner {
public:
    explicit ManagerFeed(kiv::dkmkernel::ModelVariableManager& manager) : manager_(manager) {}
    bool takesReadSamples() const override { return true; }
    void onReadSamples(kiv::dkmkernel::io::ReadSamples& samples) override {
        manager_.onReadSamples(samples);
    }
    void onDeviceWriteStatus(kiv::dkmkernel::IDevice*, bool) override {}

private:
    kiv::dkmkernel::ModelVariableManager& manager_;
};

}  // namespace kivtest
