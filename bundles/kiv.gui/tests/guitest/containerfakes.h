#pragma once
// Stand-ins the container tests plug into pages: a UI view (a widget of the GUI bundle's kind
// that answers "kiv.gui.IUiView" and shows the module set on it) and a module with the module
// and tab-page module features, whose calls go to one journal.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareContainerFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
