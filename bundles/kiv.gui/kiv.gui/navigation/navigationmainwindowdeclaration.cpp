// The navigation main window: kiv.gui.INavigationMainWindow's properties by name and
// procedures, and the class with its slot, signals and the task centre's, pop-up, language and
// style slots.

#include "kiv.gui/bundle.h"
#include "kiv.gui/navigation/inavigation.h"
#include "kiv.gui/navigation/navigationmainwindowimpl.h"
#include "kiv.gui/navigation/navwindowslots.h"
#include "kiv.gui/signals.h"
#include "kiv.gui/widget/widgetdeclaration.h"
#include "kiv.gui/window/mainwindowstatus.h"

namespace kiv::gui {

// Lists what can be called by name on the window. Setting and removing the widget event handler is
// left out here; the class declaration offers a plug slot for the handler instead.
void declareNavigationMainWindowInterfaces(kit::BundleBuilder& bundle) {
    // Makes the module feature type known by name, since the signature of closeModule below refers
    // to it.
    bundle.known({"kiv.common.feature.Module"});
    using N = INavigationMainWindow;
    // The two directions of CentralWidget differ in type: the setter asks for an IWidget, while
    // the getter hands out a plain IComponent. NavigationModule travels as the component id in
    // both directions, not as the module itself.
    bundle.interface<INavigationMainWindow>(N::kInterfaceId, IWidget::kInterfaceId)
        .property<&N::centralWidget, &N::setCentralWidget>("CentralWidget", ")ZEkiv.IComponent",
                                                           "@ZEkiv.gui.IWidget", {"_centralWidget"})
        .property<&N::supportStatusBar, &N::setSupportStatusBar>("SupportStatusBar", ")7", "!7",
                                                                 {"_supportStatusBar"})
        .property<&N::navigationModule, &N::setNavigationModule>("NavigationModule", ")C", "#C",
                                                                 {"_module"})
        .procedure<&N::setWindowIcon>("setWindowIcon", "@ZEkiv.gui.IIcon")
        .procedure<&N::close>("close", "")
        .procedure<&N::reservedOperation1>("reservedOperation1", "")
        .procedure<&N::reservedOperation2>("reservedOperation2", "")
        .procedure<&N::reservedOperation3>("reservedOperation3", "")
        .procedure<&N::saveState>("saveState", "#B #B #B #B")
        .procedure<&N::restoreState>("restoreState", "#B #B #B #B")
        .procedure<&N::saveGeometry>("saveGeometry", "#B #B")
        .procedure<&N::restoreGeometry>("restoreGeometry", "#B #B")
        .procedure<&N::showStatusMessage>("showStatusMessage", "#C")
        .procedure<&N::requestModule>("requestModule", "@ZEkiv.IComponent #C !l !l !l")
        .procedure<&N::closeModule>("closeModule", "#ZCkiv.common.feature.Module");
}

// Declares the window class in three steps on one declaration object: the widget component with
// its interface, then signals, plug slot and extra procedures, then the notification slots.
void declareNavigationMainWindowClass(kit::BundleBuilder& bundle) {
    using Impl = NavigationMainWindowImpl;
    auto window =
        declareWidgetComponent<Impl, INavigationMainWindow>(bundle, "kiv.gui.NavigationMainWindow");
    // flash() is not part of the interface's named procedures and is added here under two names,
    // so "flash" and "activateWindow" run the same method.
    declareSignals(window, {kNavigationPopupSignal, kNavigationShowBarSignal})
        .plugSlot(kWidgetEventHandlerSlot, kit::featureType(feature::kWidgetEventHandler), true)
        .procedure<&Impl::flash>("flash", "")
        .procedure<&Impl::flash>("activateWindow", "");
    // Takes the implementation class as template argument, so the handlers it binds must exist in
    // NavigationMainWindowImpl or its bases.
    declareNavWindowSlots<Impl>(window);
}

}  // namespace kiv::gui
