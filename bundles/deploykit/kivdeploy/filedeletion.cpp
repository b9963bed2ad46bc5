#include "kivdeploy/filedeletion.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "kiv/base/nativepath.h"

namespace kiv::deploy {

namespace fs = std::filesystem;

namespace {

bool isDotEntry(const fs::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name[0] == '.';
}

bool removeTree(const fs::path& folder, HiddenEntries hidden) {
    std::error_code error;
    // The entries first, so that removing does not disturb the listing; the kind comes from the
    // listing itself (a link is never followed).
    std::vector<std::pair<fs::path, bool>> entries;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (hidden == HiddenEntries::Keep && isDotEntry(it->path())) continue;
        std::error_code kind;
        entries.emplace_back(it->path(), fs::is_directory(it->symlink_status(kind)));
    }
    if (error) return false;
    for (const auto& [entry, isFolder] : entries) {
        std::error_code removal;
        if (isFolder) {
            removeTree(entry, hidden);
        } else {
            fs::remove(entry, removal);  // a link goes, its target stays
        }
    }
    return fs::remove(folder, error) && !error;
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
    return removeTree(folder, hidden);
}

}  // namespace kiv::deploy
