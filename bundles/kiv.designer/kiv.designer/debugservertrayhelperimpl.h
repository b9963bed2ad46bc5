#pragma once
// The debug server's tray helper: the class and its own procedures.

#include "kiv.designer/idebugservertrayhelper.h"
#include "kiv/component/feature.h"

namespace kiv::designer {

// Pending: the bundle declares the class's own procedures; the class is built later.
class DebugServerTrayHelperImpl : public IDebugServerTrayHelper {
public:
    // Shows the log module.
    virtual RESULT onActionRun(const Feature& action) = 0;
};

}  // namespace kiv::designer
