#pragma once
// Names the user enters for solutions, projects, files and folders: each becomes one segment of
// a file path.

#include <string>

namespace kiv::designer {

// Not empty, not ".", holding no "..", "/", "\" or control character.
bool isSinglePathSegment(const std::wstring& name);

}  // namespace kiv::designer
