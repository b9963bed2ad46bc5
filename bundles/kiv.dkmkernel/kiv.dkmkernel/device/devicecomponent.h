#pragma once
// The skeleton the data kernel's own device classes share: the first four device operations
// answering RESULT_OK without effect (configure keeps nothing, the information record and the
// name stay empty).

#include "kiv.dkmkernel/idevice.h"
#include "kiv.dkmkernel/kernelcomponent.h"
#include "kiv/data/record.h"

namespace kiv::dkmkernel {

template <class Interface>
class DeviceComponent : public KernelComponent<Interface> {
public:
    RESULT configure(const data::Record&) override { return RESULT_OK; }
    RESULT getDeviceInfo(data::Record&) override { return RESULT_OK; }
    RESULT getName(std::string&) override { return RESULT_OK; }
    RESULT setup(const std::string&, const std::string&, const std::wstring&,
                 const data::Record&) override {
        return RESULT_OK;
    }
};

}  // namespace kiv::dkmkernel
