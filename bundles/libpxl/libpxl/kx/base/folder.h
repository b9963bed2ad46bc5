#pragma once
// File and folder helpers. Paths are wide strings with '/' separators; new files and folders
// get the user's default permissions (umask), never more.

#include <cstdint>
#include <string>

#include "kivcommon/api.h"

namespace kx {

// Creates every missing level of the path; true when the folder exists afterwards.
KIV_API bool createFolder(const std::wstring& path);
// Creates this one folder; its parent must exist.
KIV_API bool mkdirForEveryone(const std::wstring& path);
// True when the file or folder exists; its permissions stay as they are.
KIV_API bool setFileForEveryone(const std::wstring& path);
// Copies one file, replacing the target atomically.
KIV_API bool copyFile(const std::wstring& source, const std::wstring& target);
// Copies a folder tree; symbolic links to folders are not followed.
KIV_API bool copyFolder(const std::wstring& source, const std::wstring& target, bool createTarget);
// Deletes what the folder holds, and the folder itself when removeSelf is true; symbolic links
// are removed, never followed.
KIV_API bool deleteFolder(const std::wstring& folder, bool removeSelf);
// Size in bytes; 0 when the file does not exist or cannot be examined.
KIV_API int64_t getFileSize(const std::wstring& path);

// Whether a file or folder exists at the path.
bool pathExists(const std::wstring& path);
// The path in the file system's byte form.
std::string nativePath(const std::wstring& path);

}  // namespace kx
