#pragma once
// SimulateImpl ("kiv.pxl.Simulate"): starts and stops the simulation of every dictionary source
// of the data-source component it is plugged into.

#include "kiv.pxl/isimulate.h"
#include "kiv/component/eventslotweakhandle.h"

namespace kiv {
class MetaObject;
}

namespace kiv::pxl {

class SimulateImpl : public ISimulate {
public:
    SimulateImpl(MetaObject* meta, IComponent* parent);
    ~SimulateImpl() override;

    RESULT setDataSource(IComponent* dataSource) override;
    RESULT start() override;
    RESULT stop() override;

    IComponent* dataSource() const { return dataSource_.get(); }

private:
    // The data-source component; gone when it was released.
    ComponentWeakHandle dataSource_;
};

}  // namespace kiv::pxl
