#pragma once
// Names the user enters for solutions, projects, files and folders: each becomes one segment of
// a file path; and the messages that quote them.

#include <string>

namespace kiv::designer {

// Not empty, not ".", holding no "..", "/", "\" or control character.
bool isSinglePathSegment(const std::wstring& name);
// The pattern with its first "%s" replaced by the value.
std::wstring formatted(const wchar_t* pattern, const std::wstring& value);

}  // namespace kiv::designer
