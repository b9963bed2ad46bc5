#pragma once
// The grid render: a nested grid of the given id inside a cell.

#include <string>

#include "kiv.grid/irender.h"

namespace kiv::grid {

class IGridRender : public IRender {
public:
    KIV_INTERFACE(IGridRender, "kiv.grid.IGridRender")

    virtual RESULT setGridId(const std::string& id) = 0;
    virtual RESULT gridId(std::string& id) = 0;
    // The nested "kiv.grid.Grid" component; also the plug "grid".
    virtual IComponent* grid() = 0;
};

}  // namespace kiv::grid
