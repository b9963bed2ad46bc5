#pragma once
// Creating, deleting and copying folder trees, and opening files and folders to other users.

#include <string>

#include "kivcommon/api.h"

namespace kiv {

// Creates the folder and every missing parent; paths are split at "/" only. True when the
// folder exists afterwards. New folders are shared with other users as far as the user's umask
// allows, never writable by them.
KIV_API bool createFolder(const std::wstring& path);
// The same for a UTF-8 path.
KIV_API bool createFolder(const std::string& path);

// Creates one folder whose parent exists. False when it exists or cannot be created.
KIV_API bool mkdirForEveryone(const std::wstring& path);

// Opens an existing file or folder to the other users as far as the user's umask allows,
// never for writing by them. False when it does not exist or cannot be changed.
KIV_API bool setFileForEveryone(const std::wstring& path);

// Deletes the folder's contents recursively (links are removed, never followed) and, with
// `removeSelf`, the folder itself. Stops at the first file or folder that cannot be deleted and
// returns false; false too when the folder cannot be listed.
KIV_API bool deleteFolder(const std::wstring& path, bool removeSelf);

// Copies the tree under `source` into `destination`, replacing files of the same name. With
// `createFirst` the destination is created first; without it, it is created only when a file
// is copied into it. Files that cannot be copied are skipped.
KIV_API bool copyFolder(const std::wstring& source, const std::wstring& destination,
                        bool createFirst);

}  // namespace kiv
