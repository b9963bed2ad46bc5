// The grid and record view classes: the widget rows of the GUI, their plug slots and the
// signals their data sources send through them.

#include "kiv.grid3/bundle.h"
#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.grid3/view/gridimpl.h"
#include "kiv.grid3/view/recordviewimpl.h"
#include "kiv.grid3/widget/databounddeclaration.h"
#include "kiv.gui/container/focusgroupslot.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.mvc3/idataview.h"

namespace kiv::grid3 {

namespace {

// The feature and the plug slots both components take from GridBaseOps.
template <class Component>
void declareGridBaseSlots(Component& component) {
    component.feature(feature::kDBComponent)
        .plugSlot(gui::FocusGroupSlot::kName, kit::componentType(gui::IFocusGroup::kInterfaceId),
                  true)
        .plugSlot(PopupMenuSlot::kName, kit::componentType(gui::IPopupMenuBlock::kInterfaceId),
                  true)
        .plugSlot(DataViewSlot::kName, kit::componentType(mvc3::IDataView::kInterfaceId), true);
}

}  // namespace

void declareRecordViewClass(kit::BundleBuilder& bundle) {
    auto component =
        gui::declareWidgetComponent<RecordViewImpl, IRecordView>(bundle, "kiv.grid3.RecordView");
    declareGridBaseSlots(component);
    declarePopupCalls<RecordViewImpl>(component);
    declareDataViewNotices(component);
    gui::declareSignals(component,
                        {kAfterSelectSignal, kRequestEnterEditSignal, kRequestExitEditSignal,
                         kRequestEditingSignal, gui::kResizeEventSignal});
}

void declareGridClass(kit::BundleBuilder& bundle) {
    auto component = gui::declareWidgetComponent<GridImpl, IGrid>(bundle, "kiv.grid3.Grid");
    declareGridBaseSlots(component);
    declarePopupCalls<GridImpl>(component);
    declareDataViewNotices(component);
    gui::declareSignals(component, {kRequestEnterEditSignal, kRequestExitEditSignal,
                                    kRequestEditingSignal, gui::kResizeEventSignal});
}

}  // namespace kiv::grid3
