// The application family: kiv.gui.IApplication and the singleton "kiv.gui.Application".

#include "kiv.gui/app/applicationimpl.h"
#include "kiv.gui/bundle.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareApplicationInterfaces(kit::BundleBuilder& bundle) {
    // Uses the same constant that ApplicationImpl sends at teardown, so the declared and the sent
    // name cannot drift apart.
    bundle.notification(kApplicationExitNotification, "", "the application exits");
    using A = IApplication;
    // The nullptr stands in the getter's place: WindowIcon can be set but not read, while
    // StyleSheet goes both ways.
    bundle.interface<IApplication>(IApplication::kInterfaceId)
        .property<nullptr, &A::setWindowIcon>("WindowIcon", "", "@ZEkiv.gui.IIcon", {"_icon"})
        .property<&A::styleSheet, &A::setStyleSheet>("StyleSheet", ")B", "#B", {"_style"})
        .procedure<&A::exec>("exec", "")
        .procedure<&A::beep>("beep", "")
        .procedure<&A::reserved>("reserved", ")l")
        .procedure<&A::closeAllWindows>("closeAllWindows", "")
        .procedure<&A::quit>("quit", "");
}

void declareApplicationClass(kit::BundleBuilder& bundle) {
    // A process has room for just one Qt application, hence the singleton.
    bundle.component<ApplicationImpl>("kiv.gui.Application").implements<IApplication>().singleton();
}

}  // namespace kiv::gui
