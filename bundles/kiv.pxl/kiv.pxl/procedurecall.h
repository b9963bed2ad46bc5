#pragma once
// Calls a procedure of another bundle's component by name with typed arguments.

#include "kiv/component/procedurecall.h"

namespace kiv::pxl {

using kiv::callProcedure;

}  // namespace kiv::pxl
