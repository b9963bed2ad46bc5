#pragma once
// Names and paths of the project's files: names the user types, and node paths that must stay
// inside the project.

#include <filesystem>
#include <string>

#include "kiv/base/nativepath.h"

namespace kiv::pxl {

// A wide path as a file system path (UTF-8) and back.
using kiv::nativePath;
using kiv::widePath;

// A single file or folder name: not empty, no separator, no '"', no "..".
bool isPlainName(const std::wstring& name);

// workingLocation + "/" + url, when that resolves inside the working location (links followed);
// empty otherwise.
std::wstring pathInside(const std::wstring& workingLocation, const std::wstring& url);

// The same file system object (both exist, canonical paths equal).
bool sameFile(const std::wstring& a, const std::wstring& b);

// `path` is `folder` or lies below it (canonical, links followed, compared exactly).
bool isInsideOrSame(const std::wstring& folder, const std::wstring& path);

}  // namespace kiv::pxl
