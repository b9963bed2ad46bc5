#pragma once
// The classic main window's interface and class.

#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareMainWindowInterfaces(kit::BundleBuilder& bundle);
void declareMainWindowClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
