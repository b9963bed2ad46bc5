#pragma once
// Where the web data device reads and writes a storage: the folder a sync path names under the
// save folder, and the files in it. A sync path is one folder name (webdata::isSyncPath), and
// with links followed the folder and every file used in it lie below the save folder, so
// neither a platform message nor a link placed in the save folder reaches anything else.

#include <filesystem>
#include <string>

#include "kiv/base/nativepath.h"

namespace kiv::dkmkernel::webdata {

// Paths are held in their native bytes (UTF-8).
using kiv::nativePath;
using kiv::widePath;

// True when `path`, links followed, lies below the real save folder (not the folder itself).
// A missing save folder holds nothing; a dangling link is refused, as writing through it
// would create its target wherever it points.
bool liesBelowSaveFolder(const std::filesystem::path& saveFolder,
                         const std::filesystem::path& path);

// The storage's folder, empty when the sync path is not one folder name or the folder leaves
// the save folder.
std::filesystem::path storageFolder(const std::wstring& savePath, const std::string& syncPath);

// The storage's sync file ("sync" in its folder), empty when storageFolder refuses the sync
// path or the file itself leaves the save folder.
std::wstring syncFileOf(const std::wstring& savePath, const std::string& syncPath);

}  // namespace kiv::dkmkernel::webdata
