#pragma once
// What every data-bound interface and class declares: the five notifications a DB view calls
// by name (in this order, at the end of the interface's procedures), and, for the class, the
// widget rows of the GUI, the DB component feature and the "DataView" slot.

#include <string>

#include "kiv.grid3/features.h"
#include "kiv.grid3/signals.h"
#include "kiv.grid3/widget/databoundcomponent.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv/kit/builder.h"

namespace kiv::grid3 {

// On an interface's rows, or on a class whose own procedures they are.
template <class Builder, class Owner>
void declareDataViewNotices(kit::detail::MemberDeclarations<Builder, Owner>& rows) {
    rows.template procedure<&Owner::onDataViewCursorChange>(kCursorChangeNotice.id,
                                                            kCursorChangeNotice.key)
        .template procedure<&Owner::onDataViewRedraw>(kRedrawNotice.id, kRedrawNotice.key)
        .template procedure<&Owner::onDataViewRegen>(kRegenNotice.id, kRegenNotice.key)
        .template procedure<&Owner::onDataViewValid>(kValidNotice.id, kValidNotice.key)
        .template procedure<&Owner::onDataViewInvalid>(kInvalidNotice.id, kInvalidNotice.key);
}

// The two procedures a pop-up calls on the component that hosts its editor, also the slots of
// the pop-up's signals (connecting a signal needs a slot of its name).
template <class Owner, class Builder>
void declarePopupCalls(Builder& component) {
    component
        .template procedure<&Owner::onPopupValueChanged>(kPopupValueChangedCall.id,
                                                         kPopupValueChangedCall.key)
        .template procedure<&Owner::onPopupRequestClose>(kPopupRequestCloseCall.id,
                                                         kPopupRequestCloseCall.key)
        .template signalSlot<&Owner::onPopupValueChanged>(
            kPopupValueChangedCall.id, kPopupValueChangedSignal.id, kPopupValueChangedCall.key)
        .template signalSlot<&Owner::onPopupRequestClose>(
            kPopupRequestCloseCall.id, kPopupRequestCloseSignal.id, kPopupRequestCloseCall.key);
}

template <class Impl, class Interface>
kit::ClassBuilder<Impl> declareDataBoundClass(kit::BundleBuilder& bundle,
                                              const std::string& classId) {
    kit::ClassBuilder<Impl> component =
        gui::declareWidgetComponent<Impl, Interface>(bundle, classId);
    component.feature(feature::kDBComponent)
        .plugSlot(DataViewSlot::kName, kit::componentType(mvc3::IDataView::kInterfaceId), true);
    return component;
}

}  // namespace kiv::grid3
