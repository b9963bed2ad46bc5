// The grid and sheet interfaces, the focus-widget interface of the GUI they derive from, and
// the signals of sheets and printing.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/signals.h"
#include "kiv.grid3/view/gridrows.h"
#include "kiv.grid3/view/printrows.h"
#include "kiv.grid3/view/sheetrows.h"
#include "kiv.gui/container/focuswidgetdeclaration.h"

namespace kiv::grid3 {

// Registers the grid, record view, sheet and print interfaces with a bundle, then the signals.
// Each builder returned for an interface goes straight to a function that declares its rows. The
// parent ids form the hierarchy: IGrid and IRecordView sit on IGridBase, IGridBase and ISheet on
// IFocusWidget, and IPrint is given no parent.
void declareGridInterfaces(kit::BundleBuilder& bundle) {
    gui::declareFocusWidgetRows(bundle.foreignInterface<gui::IFocusWidget>(
        gui::IFocusWidget::kInterfaceId, gui::IWidget::kInterfaceId));
    declareGridBaseRows(
        bundle.interface<IGridBase>(IGridBase::kInterfaceId, gui::IFocusWidget::kInterfaceId));
    declareGridRows(bundle.interface<IGrid>(IGrid::kInterfaceId, IGridBase::kInterfaceId));
    declareRecordViewRows(
        bundle.interface<IRecordView>(IRecordView::kInterfaceId, IGridBase::kInterfaceId));
    declareSheetRows(
        bundle.interface<ISheet>(ISheet::kInterfaceId, gui::IFocusWidget::kInterfaceId));
    declarePrintRows(bundle.interface<IPrint>(IPrint::kInterfaceId));
    // Each signal is registered by id and key, so one added to signals.h must also join this list
    // to be registered here.
    for (const SignalDef& signal :
         {kCellEnterSignal, kCellRemovedSignal, kSheetSelectedSignal, kSheetUnselectedSignal,
          kSheetContextMenuSignal, kBlockCreatedSignal, kBlockSelectedSignal, kFieldTooltipSignal,
          kGridActionSignal, kGridFoldSignal, kGridRequestMoveSignal, kHeaderToggleSignal,
          kGridContextMenuSignal}) {
        bundle.signal(signal.id, signal.key);
    }
}

}  // namespace kiv::grid3
