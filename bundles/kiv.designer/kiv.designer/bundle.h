#pragma once
// The declaration of the bundle kiv.designer: its interfaces, features, notifications and its
// nineteen classes in the order of the factory table (those not built yet pending).

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::designer {

void declareBundle(kit::BundleBuilder& bundle);

void declareProjectManagerInterface(kit::BundleBuilder& bundle);
void declareProjectManagerClass(kit::BundleBuilder& bundle);
void declareDesignerApplicationClass(kit::BundleBuilder& bundle);
void declareAppCreatorClass(kit::BundleBuilder& bundle);
void declareServerConfigureClass(kit::BundleBuilder& bundle);
void declareOptionPageInnerClass(kit::BundleBuilder& bundle);

}  // namespace kiv::designer
