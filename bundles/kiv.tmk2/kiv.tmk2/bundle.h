#pragma once
// The declaring functions of the bundle's own classes, called where the factory table names
// them.

#include "kiv/kit/builder.h"
#include "projecttool/declareshared.h"

namespace kiv::tmk2 {

// Declares the row's class with its interfaces when it is one of the bundle's own; false else.
bool declareOwnClass(kit::BundleBuilder& bundle, const projecttool::ClassRow& row);

}  // namespace kiv::tmk2
