#pragma once
// A device whose operations all succeed without effect.

#include "kiv.dkmkernel/idevice.h"

namespace kiv::dkmkernel {

class IModelDevice : public IDevice {
public:
    virtual RESULT setValue(long long value) = 0;

    static IModelDevice* cast(IComponent* component) {
        return interfaceCast<IModelDevice>(component, kModelDeviceId);
    }
};

}  // namespace kiv::dkmkernel
