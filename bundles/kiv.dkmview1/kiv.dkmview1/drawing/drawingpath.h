#pragma once
// Where a drawing URL of a screen may be read from: the graphics library's aliases, the
// runtime's base folder, search folders and aliases.

#include <string>

namespace kiv::dkmview1 {

// The file path to load for the URL (the URL itself when the graphics library resolves it),
// or false with a reason when the URL names an existing file outside every root. A URL that
// names no file gives true with the path to try, so that loading reports the failure.
bool drawingLoadPath(const std::wstring& url, std::wstring& path, std::string& refusal);

}  // namespace kiv::dkmview1
