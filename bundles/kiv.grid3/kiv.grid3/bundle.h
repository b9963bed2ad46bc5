#pragma once
// The declaration of the bundle kiv.grid3: its 15 classes in the order of the factory table,
// the interfaces of the GUI bundle its classes serve, its own interfaces and features. Each
// family declares its interfaces and classes in a file of its own.

namespace kiv::kit {
class BundleBuilder;
}

namespace kiv::grid3 {

// The families.
void declareGuiInterfaces(kit::BundleBuilder& bundle);
void declareLabelInterfaces(kit::BundleBuilder& bundle);
void declareLabelClass(kit::BundleBuilder& bundle);
void declareImageInterfaces(kit::BundleBuilder& bundle);
void declareImageClass(kit::BundleBuilder& bundle);
void declareObjectEditInterfaces(kit::BundleBuilder& bundle);
void declareObjectEditClass(kit::BundleBuilder& bundle);
void declareLineEditInterfaces(kit::BundleBuilder& bundle);
void declareLineEditClass(kit::BundleBuilder& bundle);
void declarePlainTextInterfaces(kit::BundleBuilder& bundle);
void declarePlainTextClass(kit::BundleBuilder& bundle);
void declareDateInterfaces(kit::BundleBuilder& bundle);
void declareDateEditClass(kit::BundleBuilder& bundle);
void declareDateTimeEditClass(kit::BundleBuilder& bundle);
void declareComboBoxInterfaces(kit::BundleBuilder& bundle);
void declareComboBoxClass(kit::BundleBuilder& bundle);
void declareFieldBoardInterfaces(kit::BundleBuilder& bundle);
void declareFieldBoardClass(kit::BundleBuilder& bundle);
void declareGridInterfaces(kit::BundleBuilder& bundle);
void declareRecordViewClass(kit::BundleBuilder& bundle);
void declareGridClass(kit::BundleBuilder& bundle);
void declareSheetClass(kit::BundleBuilder& bundle);
void declarePrintClass(kit::BundleBuilder& bundle);
void declareRenderGroupInterfaces(kit::BundleBuilder& bundle);
void declareRenderDeviceClass(kit::BundleBuilder& bundle);
void declareRenderGroupClass(kit::BundleBuilder& bundle);

}  // namespace kiv::grid3
