#pragma once
// Whether a file may decide what a program loads or starts: a regular file that this user or
// root owns, in a folder this user or root owns, neither writable by the group or by others
// (links followed).

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace kivcommon {

inline bool isOwnedAndClosed(const struct stat& info) {
    const bool owner = info.st_uid == ::getuid() || info.st_uid == 0;
    return owner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

inline bool isPrivateFile(const std::string& path) {
    char resolved[PATH_MAX];
    if (path.empty() || ::realpath(path.c_str(), resolved) == nullptr) return false;
    const std::string file(resolved);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !isOwnedAndClosed(info)) {
        return false;
    }
    const std::string folder = file.substr(0, file.find_last_of('/') + 1);
    struct stat folderInfo {};
    return ::stat(folder.c_str(), &folderInfo) == 0 && isOwnedAndClosed(folderInfo);
}

// True for an existing folder (links followed) that this user or root owns and that neither the
// group nor others may write: a folder code may be loaded from.
inline bool isPrivateFolder(const std::string& path) {
    char resolved[PATH_MAX];
    if (path.empty() || ::realpath(path.c_str(), resolved) == nullptr) return false;
    struct stat info {};
    return ::stat(resolved, &info) == 0 && S_ISDIR(info.st_mode) && isOwnedAndClosed(info);
}

}  // namespace kivcommon
