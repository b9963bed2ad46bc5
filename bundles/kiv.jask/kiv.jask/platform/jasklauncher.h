#pragma once
// The companion programs the solution manager may start: a bare name of an executable in the
// program folder, started with an argument vector through the designers' launcher seam.

#include <string>

namespace kiv::jask::platform {

// The program's path when `name` is a bare name (no separator, no "..") of an executable of
// the program folder; empty otherwise.
std::string companionProgram(const std::wstring& name);

}  // namespace kiv::jask::platform
