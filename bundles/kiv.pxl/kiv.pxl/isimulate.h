#pragma once
// kiv::pxl::ISimulate: switches the simulated values of every dictionary of a data-source
// component on and off.

#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::pxl {

class ISimulate : public PassiveComponent {
public:
    KIV_INTERFACE(ISimulate, "kiv.pxl.ISimulate")

    // The data-source component (kiv.pxl.IDataSource) to simulate, held weakly. 3.
    virtual RESULT setDataSource(IComponent* dataSource) = 0;
    // Starts a fresh simulation of each of its sources; running ones are stopped first. 3.
    virtual RESULT start() = 0;
    // Stops and joins the simulation of each source. 3.
    virtual RESULT stop() = 0;
};

}  // namespace kiv::pxl
