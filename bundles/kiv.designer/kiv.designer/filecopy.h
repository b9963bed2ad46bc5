#pragma once
// Files copied by the kernel into files made only where nothing is (never through a link), by
// whole paths or by names inside open folders.

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace kiv::designer {

// A folder the copies are made in or from: names inside it are opened from its descriptor, so
// that the kernel walks the folder's path once instead of once a file; by the whole path when
// the folder could not be opened.
class FolderAt {
public:
    explicit FolderAt(const std::filesystem::path& folder)
        : path_(folder.native()), fd_(::open(path_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
    // The current folder: names are whole paths.
    FolderAt() = default;
    ~FolderAt() {
        if (fd_ >= 0) ::close(fd_);
    }
    FolderAt(const FolderAt&) = delete;
    FolderAt& operator=(const FolderAt&) = delete;

    int fd() const { return fd_ >= 0 ? fd_ : AT_FDCWD; }
    // The name to hand the kernel with fd().
    std::string name(const std::string& entry) const {
        return fd_ >= 0 || path_.empty() ? entry : path_ + "/" + entry;
    }

private:
    std::string path_;
    int fd_ = -1;
};

// What a copy returns when something is at the target already (it stays either way).
enum class WhenPresent { Copied, Failed };

// Copies `fromName` (in `fromFolder`) to `toName` (in `toFolder`) unless something is there
// already; only a regular file is copied. False when the copy failed (a part written is
// removed), or when something was there and `present` says so.
bool copyUnlessPresentAt(const FolderAt& fromFolder, const std::string& fromName,
                         const FolderAt& toFolder, const std::string& toName,
                         WhenPresent present = WhenPresent::Copied);

// Copies `source` to `target` unless `target` exists; false when the copy failed.
bool copyUnlessPresent(const std::wstring& source, const std::wstring& target,
                       WhenPresent present = WhenPresent::Copied);

}  // namespace kiv::designer
