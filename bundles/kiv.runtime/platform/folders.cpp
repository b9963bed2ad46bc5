#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kiv::platform {

namespace {

// The process's umask, read without changing it where the kernel reports it.
mode_t currentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) {
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    mode_t mask = ::umask(0022);
    ::umask(mask);
    return mask;
}

bool folderWriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

}  // namespace

bool listFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    DIR* folder = ::opendir(path.c_str());
    if (folder == nullptr) return false;
    const int folderFd = ::dirfd(folder);
    while (const dirent* entry = ::readdir(folder)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) {
            continue;
        }
        FolderEntry item;
        item.name = entry->d_name;
        struct stat info {};
        if (::fstatat(folderFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0) {
            if (S_ISREG(info.st_mode)) {
                item.kind = FolderEntry::Kind::File;
            } else if (S_ISDIR(info.st_mode)) {
                item.kind = FolderEntry::Kind::Folder;
            } else if (S_ISLNK(info.st_mode)) {
                item.kind = FolderEntry::Kind::Link;
            }
        }
        entries.push_back(std::move(item));
    }
    ::closedir(folder);
    return true;
}

bool makeFolder(const std::string& path) {
    // The kernel applies the umask on top of this mode.
    return !path.empty() && ::mkdir(path.c_str(), 0775) == 0;
}

bool removeFolder(const std::string& path) {
    return ::rmdir(path.c_str()) == 0;
}

bool removeFile(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool renameFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool copyFile(const std::string& from, const std::string& to) {
    int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) return false;
    struct stat info {};
    if (::fstat(source, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(source);
        return false;
    }
    int target =
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, (info.st_mode & 0777) & ~S_IWOTH);
    struct stat targetInfo {};
    // Truncating a file copied onto itself would destroy it.
    if (target < 0 || ::fstat(target, &targetInfo) != 0 ||
        (targetInfo.st_dev == info.st_dev && targetInfo.st_ino == info.st_ino) ||
        ::ftruncate(target, 0) != 0) {
        if (target >= 0) ::close(target);
        ::close(source);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(source, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) ok = false;
        if (got <= 0) break;
        if (!folderWriteAll(target, buffer, static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    ::close(source);
    ok = ::close(target) == 0 && ok;
    return ok;
}

bool shareWithUsers(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    mode_t mode = S_ISDIR(info.st_mode) ? 0777 : (0666 | (info.st_mode & 0111));
    mode &= ~currentUmask();
    mode &= ~static_cast<mode_t>(S_IWOTH);
    return ::chmod(path.c_str(), mode) == 0;
}

}  // namespace kiv::platform
