#pragma once
// The typed handles of kiv.bworkbench on components of other bundles.

#include "kiv.gui/widget/interfacehandle.h"
#include "kiv.system/icontextmanager.h"

namespace kiv::system {
using ContextManager = gui::InterfaceHandle<IContextManager>;
}  // namespace kiv::system
