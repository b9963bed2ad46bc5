#pragma once
// The menu-block family: the block feature, the action, separator, sub-menu, placeholder and
// menu-bar blocks, and the tool-bar and UI-definition blocks, the menu bar and the menu widgets.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::gui {

void declareBlockInterfaces(kit::BundleBuilder& bundle);
void declareMenuBlockClass(kit::BundleBuilder& bundle);
void declareMenuBlockInnerClass(kit::BundleBuilder& bundle);
void declareSeperatorBlockClass(kit::BundleBuilder& bundle);
void declareSubMenuBlockClass(kit::BundleBuilder& bundle);
void declareMenuBlockPlaceholderClass(kit::BundleBuilder& bundle);
void declareMenuBarBlockClass(kit::BundleBuilder& bundle);
void declareToolBarBlockClass(kit::BundleBuilder& bundle);
void declareUiDefineBlockClass(kit::BundleBuilder& bundle);
void declareImageBlockClass(kit::BundleBuilder& bundle);
void declareModuleBlockClass(kit::BundleBuilder& bundle);
void declareSpaceBlockClass(kit::BundleBuilder& bundle);
void declarePopupMenuBlockClass(kit::BundleBuilder& bundle);
void declareMenuBarClass(kit::BundleBuilder& bundle);
void declareMenuClass(kit::BundleBuilder& bundle);

}  // namespace kiv::gui
