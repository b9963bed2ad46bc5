#pragma once
// The view grid's explorer side as the project parts see it: a node handler and a tree-node
// render that note in the journal what a part asks of them.

#include "kiv/kit/builder.h"

namespace tmktest {

void declareExplorerDoubles(kiv::kit::BundleBuilder& bundle);

}  // namespace tmktest
