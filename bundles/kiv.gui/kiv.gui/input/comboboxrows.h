#pragma once
// The rows of kiv.gui.IComboBox, for this bundle's interface and for the bundles whose classes
// serve it in their own tables.

#include "kiv.gui/input/icombobox.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareComboBoxRows(kit::InterfaceBuilder<IComboBox> combo);

}  // namespace kiv::gui
