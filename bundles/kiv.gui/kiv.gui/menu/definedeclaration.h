#pragma once
// The define family: resources, the three define kinds and UI definitions.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

void declareDefineInterfaces(kit::BundleBuilder& bundle);
void declareMenuDefineClass(kit::BundleBuilder& bundle);
void declareToolBarDefineClass(kit::BundleBuilder& bundle);
void declareStatusBarDefineClass(kit::BundleBuilder& bundle);
void declareResourceClass(kit::BundleBuilder& bundle);
void declareUiDefineClass(kit::BundleBuilder& bundle);
void declareUiDefineFClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
