#pragma once
// Reads a small secret from a file only its owner may read: a regular file (not a link) of
// the process's user with no group or other permissions.

#include <string>

namespace kiv::dkmkernel::platform {

// The file's text without its trailing line ends; false with `why` set when the file is
// missing, not a regular file, owned by another user or readable by others.
bool readOwnerOnlyFile(const std::string& path, std::string& text, std::string& why);

}  // namespace kiv::dkmkernel::platform
