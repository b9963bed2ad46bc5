#pragma once
// The application's doubles: extensions of either edition that note the calls they hear (and
// can refuse `load`), and a shared registry that notes what is registered with it.

#include "kiv/kit/builder.h"

namespace tmktest {

void declareApplicationDoubles(kiv::kit::BundleBuilder& bundle);

}  // namespace tmktest
