// The sheet component's class.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/view/sheetimpl.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.gui/container/ifocus.h"

namespace kiv::grid3 {

// The data view's slot is not named here, since it belongs to the data-bound base class.
void declareSheetClass(kit::BundleBuilder& bundle) {
    auto component = declareDataBoundClass<SheetImpl, ISheet>(bundle, "kiv.grid3.Sheet");
    // Both slot names come from the slot classes that SheetImpl holds as members.
    component
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true)
        .plugSlot(SheetContextSlot::kName, kit::featureType(feature::kSheetContext), true);
    // The pop-up calls are plain members of SheetImpl, not interface overrides, so the template
    // needs the concrete class.
    declarePopupCalls<SheetImpl>(component);
    gui::declareSignals(component, {kCellEnterSignal, kCellRemovedSignal, kSheetSelectedSignal,
                                    kSheetUnselectedSignal, kSheetContextMenuSignal,
                                    kBlockCreatedSignal, kBlockSelectedSignal, kFieldTooltipSignal,
                                    kPrintBeginPageSignal, kPrintEndSignal});
}

}  // namespace kiv::grid3
