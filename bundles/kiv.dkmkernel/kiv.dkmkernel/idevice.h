#pragma once
// The interface every device driver component offers to the data kernel.

#include <string>
#include <vector>

#include "kiv.dkmkernel/kernelids.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::data {
class Record;
}

namespace kiv::dkmkernel {

// Called by the device configuration (setup once after creation, then configure), by the
// model's start and stop (open, start, stop, close, addVariable, clearVariables) and by the
// I/O control's write cycle (write, getName).
class IDevice : public BasicComponent {
public:
    KIV_INTERFACE(IDevice, kDeviceId)

    virtual RESULT configure(const data::Record& configure) = 0;
    virtual RESULT getDeviceInfo(data::Record& info) = 0;
    virtual RESULT getName(std::string& name) = 0;
    virtual RESULT setup(const std::string& path, const std::string& parentPath,
                         const std::wstring& driverId, const data::Record& driverParams) = 0;
    virtual RESULT start(IComponent* model) = 0;
    virtual RESULT stop() = 0;
    virtual RESULT open() = 0;
    virtual RESULT close() = 0;
    virtual RESULT isOpen(bool& open) = 0;
    // A variable's reader component and the variable's "device" address record.
    virtual RESULT addVariable(IComponent* variable, const data::Record& address) = 0;
    virtual RESULT clearVariables() = 0;
    // The names of the variables whose written values wait in their write batches.
    virtual RESULT write(const std::vector<std::string>& names) = 0;
};

}  // namespace kiv::dkmkernel
