#pragma once
// The one component that draws the required mark of a cell. The operation order is fixed.

#include "kiv.grid/cellevents.h"
#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IDrawStatus : public BasicComponent {
public:
    KIV_INTERFACE(IDrawStatus, "kiv.grid.IDrawStatus")

    virtual RESULT statusReserved() = 0;
    // A red "*" 6 pixels left of the cell's right edge, centred on the cell; no procedure.
    virtual RESULT drawRequiredMark(DrawContext& context) = 0;
};

}  // namespace kiv::grid
