#include "launcher/platform/privatefile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace kiv::launcher::platform {

namespace {

bool ownedAndClosed(const struct stat& info) {
    const bool owner = info.st_uid == ::getuid() || info.st_uid == 0;
    return owner && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

bool isPrivateFile(const std::string& path) {
    char resolved[PATH_MAX];
    if (path.empty() || ::realpath(path.c_str(), resolved) == nullptr) return false;
    const std::string file(resolved);
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || !ownedAndClosed(info))
        return false;
    const std::string folder = file.substr(0, file.find_last_of('/') + 1);
    struct stat folderInfo {};
    return ::stat(folder.c_str(), &folderInfo) == 0 && ownedAndClosed(folderInfo);
}

std::string executableFolder() {
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return std::string();
    const std::string path(buffer, static_cast<std::size_t>(length));
    return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace kiv::launcher::platform
