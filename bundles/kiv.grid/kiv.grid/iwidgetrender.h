#pragma once
// The widget render: a widget drawn into the render's image.

#include "kiv.grid/irender.h"

namespace kiv::grid {

class IWidgetRender : public IRender {
public:
    KIV_INTERFACE(IWidgetRender, "kiv.grid.IWidgetRender")

    virtual RESULT renderWidget(IComponent* widget) = 0;
};

}  // namespace kiv::grid
