#pragma once
// The kit rows of the first edition's project side: the project manager, the project view and
// the two explorer parts with their interfaces.

#include "kiv/kit/builder.h"
#include "projecttool/declareshared.h"

namespace kiv::tmk {

// The interfaces, declared before the class table is walked.
void declareProjectInterfaces(kit::BundleBuilder& bundle);
// The class of the row when it is one of the project side's; false otherwise.
bool declareProjectClass(kit::BundleBuilder& bundle, const projecttool::ClassRow& row);

}  // namespace kiv::tmk
