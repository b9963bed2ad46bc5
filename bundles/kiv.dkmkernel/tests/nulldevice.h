#pragma once
// A device driver object that answers every call with RESULT_OK and does nothing; doubles
// derive from it and override what they watch.

#include <string>
#include <vector>

#include "kiv.dkmkernel/idevice.h"
#include "kiv/data/record.h"

namespace kivtest {

class NullDevice : public kiv::dkmkernel::IDevice {
public:
    kiv::RESULT configure(const kiv::data::Record&) override { return kiv::RESULT_OK; }
    kiv::RESULT getDeviceInfo(kiv::data::Record&) override { return kiv::RESULT_OK; }
    kiv::RESULT getName(std::string&) override { return kiv::RESULT_OK; }
    kiv::RESULT setup(const std::string&, const std::string&, const std::wstring&,
                      const kiv::data::Record&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT start(kiv::IComponent*) override { return kiv::RESULT_OK; }
    kiv::RESULT stop() override { return kiv::RESULT_OK; }
    kiv::RESULT open() override { return kiv::RESULT_OK; }
    kiv::RESULT close() override { return kiv::RESULT_OK; }
    kiv::RESULT isOpen(bool& open) override {
        open = true;
        return kiv::RESULT_OK;
    }
    kiv::RESULT addVariable(kiv::IComponent*, const kiv::data::Record&) override {
        return kiv::RESULT_OK;
    }
    kiv::RESULT clearVariables() override { return kiv::RESULT_OK; }
    kiv::RESULT write(const std::vector<std::string>&) override { return kiv::RESULT_OK; }
    using kiv::dkmkernel::IDevice::write;
};

}  // namespace kivtest
