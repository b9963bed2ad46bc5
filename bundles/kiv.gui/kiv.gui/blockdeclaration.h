#pragma once
// The menu-block family: the block feature, the action, separator, sub-menu, placeholder and
// menu-bar blocks.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

void declareBlockInterfaces(kit::BundleBuilder& bundle);
void declareMenuBlockClass(kit::BundleBuilder& bundle);
void declareSeperatorBlockClass(kit::BundleBuilder& bundle);
void declareSubMenuBlockClass(kit::BundleBuilder& bundle);
void declareMenuBlockPlaceholderClass(kit::BundleBuilder& bundle);
void declareMenuBarBlockClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
