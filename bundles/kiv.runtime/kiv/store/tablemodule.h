#pragma once
// What the table module does when the runtime library unloads.

#include "kivcommon/api.h"

namespace kiv {

// Writes "Quit Runtime" to the log channel "table debug" at level 3.
KIV_API void logTableModuleQuit();

}  // namespace kiv
