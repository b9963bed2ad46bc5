#pragma once
// The declaring functions of the bundle's families: each declares its interfaces with their
// procedures in table order.

#include "kiv/kit/builder.h"

namespace kiv::mvc3 {

// Filters, tree builders, the tree selector, the DB view and the data views.
void declareViewInterfaces(kit::BundleBuilder& bundle);
// The data set, the data table, the providers and the parent-child relation.
void declareDataInterfaces(kit::BundleBuilder& bundle);

}  // namespace kiv::mvc3
