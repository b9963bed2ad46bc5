/*
 * Builds a runner's tray icon and, when it can be created, the run-log helper under it. The tray
 * is created and given its texts first, then the helper is made from the tray's component, plugged
 * into its menu and connected to its signal; the icon is shown last, with everything in place.
 * Without a valid tray nothing after the texts happens, and without a helper the icon is still
 * shown.
 */
#include "launcher/trayicon.h"

#include "kiv/bundle/optionalcomponent.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/record.h"

namespace kiv::launcher {

namespace {

// Sets a property by name with its single record key.
template <class Text>
void setTrayText(Component& tray, const char* name, const char* key, const Text& text) {
    if (!tray.isValid()) return;
    data::Record value;
    value.setValueByName(key, text);
    tray.setProperty(name, value, Order(key));
}

}  // namespace

void showRunnerTrayIcon(TrayIcon& tray, Component& runLog, const std::string& image,
                        const std::wstring& toolTip, const wchar_t* channel) {
    tray.____attach(kiv_component_create("kiv.gui.TrayIcon", nullptr));
    setTrayText(tray, "IconId", "_iconId", image);
    setTrayText(tray, "ToolTip", "_tooltip", toolTip);
    if (!tray.isValid()) return;
    runLog.____attach(createOptionalComponent(kRunLogClass, tray.component(), channel));
    if (runLog.isValid()) {
        // The helper's menu entries come before the tray's exit entry.
        if (IComponent* define = runLog.component()->getPlug("UIDefine")) {
            tray.component()->installPlugToSlot("uidefine", define);
        }
        connectSignal(tray.component(), EventId("kiv.common.signal.action.run", "$M"),
                      runLog.component(), "onActionRun", false);
    }
    // ProcArgs gets the address, so the variable has to live through the kpc call.
    bool showOnly = true;
    ProcArgs args;
    args.push(&showOnly);
    tray.component()->kpc("exec", args.data());
}

}  // namespace kiv::launcher
