#pragma once
// The declaration of the bundle kiv.pxl: its interfaces and its five classes in the order of the
// factory table. Each class declares its interface and itself in a file of its own; the bundle's
// declaration calls them in the table's order.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::pxl {

// The classes.
void declareProjectInterface(kit::BundleBuilder& bundle);
void declareProjectClass(kit::BundleBuilder& bundle);
void declareProjectViewClass(kit::BundleBuilder& bundle);
void declareApplicationClass(kit::BundleBuilder& bundle);

}  // namespace kiv::pxl
