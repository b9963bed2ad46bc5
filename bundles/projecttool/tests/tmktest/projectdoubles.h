#pragma once
// The second edition's project doubles: an application-project component that notes what its
// default project tells it and adds a menu entry of its own, and a project view that accepts
// (or refuses) the projects it is shown.

#include "kiv/kit/builder.h"

namespace tmktest {

void declareProjectDoubles(kiv::kit::BundleBuilder& bundle);

}  // namespace tmktest
