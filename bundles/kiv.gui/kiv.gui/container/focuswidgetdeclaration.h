#pragma once
// The procedures of kiv.gui.IFocusWidget, for this bundle's interface and for the bundles whose
// focus widget classes serve it in their own tables.

#include "kiv.gui/container/ifocus.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareFocusWidgetRows(kit::InterfaceBuilder<IFocusWidget> focus);

}  // namespace kiv::gui
