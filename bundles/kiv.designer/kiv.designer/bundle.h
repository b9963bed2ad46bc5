#pragma once
// The declaration of the bundle kiv.designer: its interfaces, features, notifications and its
// nineteen classes in the order of the factory table.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::designer {

void declareProjectManagerInterface(kit::BundleBuilder& bundle);
void declareProjectManagerClass(kit::BundleBuilder& bundle);
void declareDesignerApplicationClass(kit::BundleBuilder& bundle);
void declareAppCreatorClass(kit::BundleBuilder& bundle);
void declareServerConfigureClass(kit::BundleBuilder& bundle);
void declareOptionPageInnerClass(kit::BundleBuilder& bundle);
void declareJaskoProjectClass(kit::BundleBuilder& bundle);
// The ids of other bundles that the view classes below refer to.
void declareViewKnownIds(kit::BundleBuilder& bundle);
void declareProjectViewClass(kit::BundleBuilder& bundle);
void declareUiTreeNodeHandlerClass(kit::BundleBuilder& bundle);
void declareDebugServerTrayHelperClass(kit::BundleBuilder& bundle);
void declareUITreeViewClass(kit::BundleBuilder& bundle);
void declareComponentPropertyViewClass(kit::BundleBuilder& bundle);
void declareDatabaseDialogInnerClass(kit::BundleBuilder& bundle);
void declareMetaDefineDialogInnerClass(kit::BundleBuilder& bundle);
void declareKProjectWizardPageInnerClass(kit::BundleBuilder& bundle);
void declarePaletteViewClass(kit::BundleBuilder& bundle);
void declareBundleDialogInnerClass(kit::BundleBuilder& bundle);
void declareUIEditorClass(kit::BundleBuilder& bundle);
void declareDesignUtilClass(kit::BundleBuilder& bundle);
void declareMetaToolClass(kit::BundleBuilder& bundle);

}  // namespace kiv::designer
