#pragma once
// The rows of kiv.gui.ILabel, for this bundle's interface and for the bundles whose label
// classes serve it in their own tables.

#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareLabelRows(kit::InterfaceBuilder<ILabel> label);

}  // namespace kiv::gui
