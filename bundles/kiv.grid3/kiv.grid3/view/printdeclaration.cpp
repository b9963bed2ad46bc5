// The print component's class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.grid3/view/printimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.mvc3/idataview.h"
#include "kiv/kit/builder.h"

namespace kiv::grid3 {

// The slot names come from the slot classes' own constants, so the declaration and the slots held
// by PrintImpl cannot drift apart. The data view slot accepts plugs by interface, the sheet
// context slot by feature; the signals are declared on the component itself.
void declarePrintClass(kit::BundleBuilder& bundle) {
    auto component = bundle.component<PrintImpl>("kiv.grid3.Print");
    component.implements<IPrint>()
        .feature(feature::kDBComponent)
        .plugSlot(DataViewSlot::kName, kit::componentType(mvc3::IDataView::kInterfaceId), true)
        .plugSlot(SheetContextSlot::kName, kit::featureType(feature::kSheetContext), true);
    gui::declareSignals(component, {kCellRemovedSignal, kBlockCreatedSignal, kBlockSelectedSignal,
                                    kPrintBeginPageSignal, kPrintEndSignal});
}

}  // namespace kiv::grid3
