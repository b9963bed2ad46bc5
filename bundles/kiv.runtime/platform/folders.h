#pragma once
// Folder and file operations behind the runtime's folder utilities. Paths are UTF-8.

#include <string>
#include <vector>

namespace kiv::platform {

// One entry of a folder listing. Links are reported as links, never followed.
struct FolderEntry {
    enum class Kind { File, Folder, Link, Other };
    std::string name;
    Kind kind = Kind::Other;
};

// Lists the folder without "." and "..". False when it cannot be read to its end; `entries` then
// holds what was read.
bool listFolder(const std::string& path, std::vector<FolderEntry>& entries);

// Creates one folder (its parent must exist) with the permissions of the user's umask, never
// writable by other users. False when anything exists at the path or creation fails.
bool makeFolder(const std::string& path);
// Removes an empty folder.
bool removeFolder(const std::string& path);
// Removes a file or a link (never what a link points to).
bool removeFile(const std::string& path);
// Renames a file, replacing a file at the destination.
bool renameFile(const std::string& from, const std::string& to);
// Copies a file's bytes over any file at the destination.
bool copyFile(const std::string& from, const std::string& to);
// Opens a file or folder to the user's group and other users as far as the user's umask
// allows, but never for writing by other users.
bool shareWithUsers(const std::string& path);

}  // namespace kiv::platform
