// The focus family: focus widgets, units, groups and the focus widget container.

#include "kiv.gui/bundle.h"
#include "kiv.gui/container/focusimpls.h"
#include "kiv.gui/container/focuswidgetdeclaration.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// The names given to callers are the strings here, and some differ from the C++ names: setWidget
// is called as "setOwner", setGroup as "setFocusGroup" and contains as "containsWidget". Renaming
// a method is harmless to them, changing a string is not.
void declareFocusInterfaces(kit::BundleBuilder& bundle) {
    using W = IFocusWidget;
    // The notice procedures are added by a shared function, so focus widget classes elsewhere can
    // serve the same rows.
    declareFocusWidgetRows(bundle.interface<IFocusWidget>(W::kInterfaceId, IWidget::kInterfaceId));
    using U = IFocusUnit;
    bundle.interface<IFocusUnit>(U::kInterfaceId)
        .property<&U::eventHandler, &U::setEventHandler>("EventHandler", ")o", "!o", {"_handler"})
        .procedure<&U::setWidget>("setOwner", "@ZEkiv.gui.IWidget")
        .procedure<&U::setGroup>("setFocusGroup", "@ZEkiv.gui.IFocusGroup")
        .procedure<&U::addWidget>("addWidget", "@ZEkiv.gui.IFocusWidget")
        .procedure<&U::notifyOthers>("notifyOthers", "@ZEkiv.gui.IFocusWidget")
        .procedure<&U::notifyOthersAlt>("notifyOthersAlt", "@ZEkiv.gui.IFocusWidget")
        .procedure<&U::contains>("containsWidget", "@ZEkiv.gui.IFocusWidget");
    using G = IFocusGroup;
    // addUnit and removeUnit have no row here; a caller that works by name adds units through the
    // group's plug slot.
    bundle.interface<IFocusGroup>(G::kInterfaceId)
        .procedure<&G::focus>("focus", "@ZEkiv.gui.IFocusWidget !7")
        .procedure<&G::enableWidget>("enableWidget", "@ZEkiv.gui.IWidget")
        .procedure<&G::disableWidget>("disableWidget", "@ZEkiv.gui.IWidget")
        .procedure<&G::hasWidget>("hasWidget", "@ZEkiv.gui.IWidget")
        .procedure<&G::hasUnit>("hasUnit", "@ZEkiv.gui.IFocusUnit");
    using C = IFocusWidgetContainer;
    // Naming IFocusWidget as the parent interface makes the container a focus widget too, so it
    // can itself be a member of a unit.
    bundle.interface<IFocusWidgetContainer>(C::kInterfaceId, W::kInterfaceId)
        .procedure<&C::setFocusWidget>("setFocusWidget", "@ZEkiv.gui.IWidget");
}

void declareFocusGroupClass(kit::BundleBuilder& bundle) {
    // The signal is the one FocusGroupImpl::focus sends. The slot flag is false for this slot of
    // many units and true for the container's slot, which holds one group.
    bundle.component<FocusGroupImpl>("kiv.gui.FocusGroup")
        .implements<IFocusGroup>()
        .signal(kFocusSignal.id, kFocusSignal.key)
        .plugSlot(FocusGroupImpl::kUnitsSlot, kit::componentType(IFocusUnit::kInterfaceId), false);
}

void declareFocusUnitClass(kit::BundleBuilder& bundle) {
    // The plug name must stay equal to the string that FocusUnitImpl::getPlug compares with.
    bundle.component<FocusUnitImpl>("kiv.gui.FocusUnit")
        .implements<IFocusUnit>()
        .plug("widget", kit::componentType(IWidget::kInterfaceId));
}

void declareFocusWidgetContainerClass(kit::BundleBuilder& bundle) {
    declareWidgetComponent<FocusWidgetContainerImpl, IFocusWidgetContainer>(
        bundle, "kiv.gui.FocusWidgetContainer")
        .plugSlot(FocusGroupSlot::kName, kit::componentType(IFocusGroup::kInterfaceId), true)
        .plug("widget", kit::componentType(IFocusWidget::kInterfaceId));
}

}  // namespace kiv::gui
