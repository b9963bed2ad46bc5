#pragma once
// "kiv.designer.IProjectView": the solution explorer dock view; its record view shows the
// solution manager's solution tree.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::designer {

class IProjectView : public kit::ISettableDockValues<IProjectView> {
public:
    KIV_INTERFACE(IProjectView, "kiv.designer.IProjectView")

    // The module's record view; null without one.
    virtual RESULT recordView(IComponent*& out) = 0;
    // Everything is built with the view: 3 without effect.
    virtual RESULT createView() = 0;
    // Sets the output to true; 3.
    virtual RESULT isProjectView(bool& out) = 0;
    // Without effect; 3.
    virtual RESULT show(bool unused) = 0;
};

}  // namespace kiv::designer
