#pragma once
// Whether a configuration file may decide which folders the program loads code from.

#include <string>

namespace kiv::launcher::platform {

// True for a regular file that this user or root owns, in a folder this user or root owns,
// where neither is writable by the group or by others (links followed).
bool isPrivateFile(const std::string& path);

// The folder of the running program file, ending in '/'; empty when it cannot be read.
std::string executableFolder();

}  // namespace kiv::launcher::platform
