#pragma once
// Reads a small secret from a file only its owner may read: a regular file (not a link) of
// the process's user with no group or other permissions.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace kivcommon {

// The file's text without its trailing line ends; false with `why` set when the file is
// missing, not a regular file, owned by another user, readable by others or too large.
inline bool readOwnerOnlyFile(const std::string& path, std::string& text, std::string& why) {
    constexpr off_t kLargestSecret = 4096;
    text.clear();
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = "cannot be opened (missing or a link)";
        return false;
    }
    struct stat info {};
    bool ok = false;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        why = "is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        why = "belongs to another user";
    } else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        why = "may be read or written by others than its owner";
    } else if (info.st_size > kLargestSecret) {
        why = "is too large";
    } else {
        text.assign(static_cast<std::size_t>(info.st_size), '\0');
        ok = ::read(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
        if (!ok) why = "cannot be read";
    }
    ::close(fd);
    if (!ok) {
        text.clear();
        return false;
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return true;
}

}  // namespace kivcommon
