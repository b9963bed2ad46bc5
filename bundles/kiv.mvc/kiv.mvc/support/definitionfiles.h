#pragma once
// Where the managers' definition and data files come from: resource defines only.

#include <string>

namespace kiv::mvc {

// The file of a resource define: a dotted name of [A-Za-z0-9_] segments, never a path or url.
bool definitionFilePath(const std::string& defineName, std::wstring& path);

}  // namespace kiv::mvc
