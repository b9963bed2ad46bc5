// The tray icon: its interface, properties by name and class.

#include "kiv.gui/bundle.h"
#include "kiv.gui/dialog/dialogfeatures.h"
#include "kiv.gui/dialog/trayiconimpl.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"

namespace kiv::gui {

// Declares the interface side of the tray, while declareTrayIconClass registers the class that
// implements it.
void declareTrayInterfaces(kit::BundleBuilder& bundle) {
    bundle.known({TrayIconImpl::kUiDefineInterface});
    // The slot name "trayIcon" is also what UiTrayIcon::setModule passes when it plugs the tray
    // component into a module, so both strings must change together.
    bundle.feature(feature::kTrayIconApp)
        .plugSlot("trayIcon", kit::componentType(ITrayIcon::kInterfaceId), true);
    using T = ITrayIcon;
    // Each property pairs a getter with a setter. "ActionHandle" has a null setter and an empty
    // setter signature, so it can only be read.
    bundle.interface<ITrayIcon>(T::kInterfaceId)
        .property<&T::module, &T::setModule>("Module", ")C", "#C", {"_module"})
        .property<&T::id, &T::setId>("Id", ")B", "#B", {"_id"})
        .property<&T::label, &T::setLabel>("Label", ")C", "#C", {"_label"})
        .property<&T::iconId, &T::setIconId>("IconId", ")B", "#B", {"_iconId"})
        .property<&T::toolTip, &T::setToolTip>("ToolTip", ")C", "#C", {"_tooltip"})
        .property<&T::isEnabled, &T::setEnabled>("Enabled", ")7", "!7", {"_enabled"})
        .property<&T::isVisiable, &T::setVisiable>("Visiable", ")7", "!7", {"_visiable"})
        .property<&T::record, &T::setRecord>("Record", ")x", "#x", {"_record"})
        .property<&T::actionHandle, nullptr>("ActionHandle", ")o", "", {"_handle"})
        .procedure<&T::showMessage>("showMessage", "#C #C !l")
        .procedure<&T::exec>("exec", "!7")
        .procedure<&T::close>("close", "")
        .procedure<&T::reserved1053>("reserved1053")
        .procedure<&T::reserved1054>("reserved1054");
}

void declareTrayIconClass(kit::BundleBuilder& bundle) {
    auto tray = bundle.component<TrayIconImpl>("kiv.gui.TrayIcon").implements<ITrayIcon>();
    // The run signal belongs here because UiTrayIcon::onActivated sends it from this component on
    // a double click. Slot name and interface come from the constants that TrayIconImpl uses for
    // uiDefine_, which keeps declaration and slot in step.
    declareSignals(tray, {kActionRunSignal})
        .plugSlot(TrayIconImpl::kUiDefineSlot, kit::componentType(TrayIconImpl::kUiDefineInterface),
                  true);
}

}  // namespace kiv::gui
