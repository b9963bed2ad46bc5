#pragma once
// "kiv.designer.IPaletteView": the tool palette from which widgets are dragged into a design.

#include <string>

#include "kiv/base/result.h"
#include "kiv/component/interfacecast.h"
#include "kiv/kit/dockvalues.h"

namespace kiv::designer {

class IPaletteView : public kit::IDockValues<IPaletteView> {
public:
    KIV_INTERFACE(IPaletteView, "kiv.designer.IPaletteView")

    // The resource define naming the tool definition file.
    virtual RESULT setToolDefine(const std::string& define) = 0;
    // The workbench's view events: without effect; 3.
    virtual RESULT onViewActivated() = 0;
    virtual RESULT onViewDeactivated() = 0;
    // The tool box and its focus unit, then the tools.
    virtual RESULT createView() = 0;
    // The pages of the tool definition in place of those shown; 0 when it cannot be read.
    virtual RESULT loadTools() = 0;
    // Without effect; 3.
    virtual RESULT onViewClosed() = 0;
    virtual RESULT show(bool unused) = 0;
};

}  // namespace kiv::designer
