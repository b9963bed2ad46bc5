#pragma once
// Typed handles on the bundle's managers.

#include "kiv.gui/widget/interfacehandle.h"
#include "kiv.mvc/imodel.h"

namespace kiv::mvc {

using StyleManager = gui::InterfaceHandle<IStyleManager>;
using BusinessObjectListManager = gui::InterfaceHandle<IBusinessObjectListManager>;

}  // namespace kiv::mvc
