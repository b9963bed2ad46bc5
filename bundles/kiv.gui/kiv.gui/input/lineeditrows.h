#pragma once
// The rows of kiv.gui.ILineEdit, for this bundle's interface and for the bundles whose classes
// serve it in their own tables.

#include "kiv.gui/input/ilineedit.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareLineEditRows(kit::InterfaceBuilder<ILineEdit> edit);

}  // namespace kiv::gui
