// The formatter and validator interfaces: declared here, implemented by other bundles.

#include "kiv.gui/bundle.h"
#include "kiv.gui/input/iformats.h"
#include "kiv/kit/builder.h"

namespace kiv::gui {

void declareFormatInterfaces(kit::BundleBuilder& bundle) {
    bundle.interface<IFormator>(IFormator::kInterfaceId);
    bundle.interface<IValidator>(IValidator::kInterfaceId);
}

}  // namespace kiv::gui
