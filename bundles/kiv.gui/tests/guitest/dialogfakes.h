#pragma once
// Stand-ins the dialog tests plug into dialogs: content providers of both conventions (the
// dialog's bool out-argument, the template dialog's result 3), each with its own content
// widget, and two modules with the module-dialog value feature: one whose scene is larger than
// any screen, one whose scene is a UI view.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareDialogFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
