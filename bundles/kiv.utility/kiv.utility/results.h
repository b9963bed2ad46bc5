#pragma once
// Results of kiv.utility beyond the runtime's own.

#include "kiv/base/result.h"

namespace kiv::utility {

// The file named by the call does not exist.
inline constexpr RESULT kResultNoSuchFile = static_cast<RESULT>(37);

}  // namespace kiv::utility
