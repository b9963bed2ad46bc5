#pragma once
// The grid view widget that shows a view model.

#include "kiv/base/result.h"
#include "kiv/component/basiccomponent.h"
#include "kiv/component/interfacecast.h"

namespace kiv::grid {

class IGridView : public BasicComponent {
public:
    KIV_INTERFACE(IGridView, "kiv.grid.IGridView")

    virtual RESULT setViewModel(IComponent* viewModel) = 0;
    // Builds the widget inside the parent's widget (or the nearest widget ancestor's).
    virtual RESULT create(IComponent* parent, IComponent*& widget) = 0;
    virtual RESULT update() = 0;
};

}  // namespace kiv::grid
