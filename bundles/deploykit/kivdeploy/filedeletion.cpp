#include "kivdeploy/filedeletion.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "kiv/base/nativepath.h"
#include "platform/openfolder.h"

namespace kiv::deploy {

namespace fs = std::filesystem;

namespace {

// The entries of the folder open as `folderFd` with whether each is a folder (a link never is).
bool listFolder(int folderFd, HiddenEntries hidden,
                std::vector<std::pair<std::string, bool>>& entries) {
    return kiv::platform::listEntries(folderFd, [&](const char* name, unsigned char type) {
        if (hidden == HiddenEntries::Keep && name[0] == '.') return;
        entries.emplace_back(name, type == DT_DIR);
    });
}

// Removes the folder `name` of the folder open as `parentFd` (or a path, with AT_FDCWD) with
// everything in it, each entry by its name in its open folder, so the system walks no path
// again. A folder that cannot be listed or emptied stays, and so do its parents.
bool removeTreeAt(int parentFd, const char* name, HiddenEntries hidden) {
    const int folderFd = ::openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return false;
    // The entries first, so that removing does not disturb the listing.
    std::vector<std::pair<std::string, bool>> entries;
    if (!listFolder(folderFd, hidden, entries)) {
        ::close(folderFd);
        return false;
    }
    for (const auto& [entryName, isFolder] : entries) {
        if (isFolder) {
            removeTreeAt(folderFd, entryName.c_str(), hidden);
        } else {
            ::unlinkat(folderFd, entryName.c_str(), 0);  // a link goes, its target stays
        }
    }
    ::close(folderFd);
    return ::unlinkat(parentFd, name, AT_REMOVEDIR) == 0;
}

}  // namespace

bool confirmDeleteFile(const std::wstring& path, bool ask, const ConfirmDelete& confirm) {
    if (ask && (!confirm || !confirm(L"警告", L"是否删除文件" + path + L"?"))) return false;
    std::error_code error;
    const fs::path file = nativePath(path);
    if (!fs::exists(fs::symlink_status(file, error))) return true;
    return fs::remove(file, error) && !error;
}

bool deleteFolderTree(const std::wstring& path, bool ask, const ConfirmDelete& confirm,
                      HiddenEntries hidden) {
    if (ask &&
        (!confirm || !confirm(L"警告", L"是否删除文件夹" + path + L"及其包含的子文件夹和文件?"))) {
        return false;
    }
    std::error_code error;
    const fs::path folder = nativePath(path);
    if (!fs::is_directory(fs::symlink_status(folder, error))) return false;
    return removeTreeAt(AT_FDCWD, folder.c_str(), hidden);
}

}  // namespace kiv::deploy
