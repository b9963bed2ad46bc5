#pragma once
// A device whose operations all succeed without effect.

#include "kiv.dkmkernel/idevice.h"

namespace kiv::dkmkernel {

class IModelDevice : public IDevice {
public:
    KIV_INTERFACE(IModelDevice, kModelDeviceId)

    virtual RESULT setValue(long long value) = 0;
};

}  // namespace kiv::dkmkernel
