#pragma once
// Stand-ins the dialog tests plug into dialogs: content providers of both conventions (the
// dialog's bool out-argument, the template dialog's result 3), each with its own content
// widget, and a module with a scene larger than any screen and the module-dialog value feature.

namespace kiv::kit {
class BundleBuilder;
}

namespace guitest {

void declareDialogFakes(kiv::kit::BundleBuilder& bundle);

}  // namespace guitest
