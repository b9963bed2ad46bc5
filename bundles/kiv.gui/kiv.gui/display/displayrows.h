#pragma once
// The rows of kiv.gui.ILabel, kiv.gui.ICustomWidget and kiv.gui.IImageWidget, for this bundle's
// interfaces and for the bundles whose classes serve them in their own tables.

#include "kiv.gui/display/idisplaywidgets.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareLabelRows(kit::InterfaceBuilder<ILabel> label);
void declareCustomWidgetRows(kit::InterfaceBuilder<ICustomWidget> custom);
void declareImageWidgetRows(kit::InterfaceBuilder<IImageWidget> image);

}  // namespace kiv::gui
