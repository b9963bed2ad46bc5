#pragma once
// The declarations of the data-source and simulation classes in the bundle's table.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::pxl {

void declareDataSource(kit::BundleBuilder& bundle);
void declareSimulate(kit::BundleBuilder& bundle);

}  // namespace kiv::pxl
