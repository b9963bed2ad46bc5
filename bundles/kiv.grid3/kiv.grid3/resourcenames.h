#pragma once
// Resource names that records and definitions hand the grid engine: resolved only through the
// resource folders (bundle resources, aliases, the project root), never as arbitrary paths.

#include <string>

namespace G3 {

// False for an empty name, an absolute path, a name with a ".." segment or (aliasOnly) a name
// that does not begin with an alias ':'; otherwise the resolved path of an existing file.
bool resolveResourceName(const std::wstring& name, bool aliasOnly, std::wstring& path);

}  // namespace G3
