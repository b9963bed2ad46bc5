#pragma once
// The library's 27 built-in graphic classes.

#include "kivcommon/api.h"

namespace kx {

// Registers the built-in classes with the graphics library's class registry. The library calls
// it once when it is loaded; later calls change nothing.
KIV_API void registerEntityClasses();

}  // namespace kx
