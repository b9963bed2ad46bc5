#pragma once
// Debugger trace output. Silent unless the environment variable KIV_DEBUG_OUTPUT is set
// to a non-empty value other than "0"; then each text goes to standard error.

#include <string>

namespace kiv::platform {

bool debugOutputEnabled();
void debugOutput(const std::string& utf8Text);

}  // namespace kiv::platform
