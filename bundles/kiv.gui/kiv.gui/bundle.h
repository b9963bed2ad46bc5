#pragma once
// The declaration of the bundle kiv.gui: its interfaces, its 95 classes (those not built yet
// pending), its 8 static services. Each family of classes declares its interfaces and its
// classes in a file of its own; declareBundle calls them, the classes in the table's order.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

void declareBundle(kit::BundleBuilder& bundle);

// The families.
void declareWidgetInterfaces(kit::BundleBuilder& bundle);
void declareWidgetClass(kit::BundleBuilder& bundle);
void declareApplicationInterfaces(kit::BundleBuilder& bundle);
void declareApplicationClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
