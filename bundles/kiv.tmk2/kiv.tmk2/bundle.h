#pragma once
// The declaring functions of the bundle's own classes, called where the factory table names
// them.

#include <string>

#include "kiv/kit/builder.h"

namespace kiv::tmk2 {

// Declares the class `id` with its interfaces when it is one of the bundle's own; false else.
bool declareOwnClass(kit::BundleBuilder& bundle, const std::string& id);

}  // namespace kiv::tmk2
