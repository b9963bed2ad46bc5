/*
 * Wraps the POSIX calls for listing, creating, removing, renaming, copying and sharing files and
 * folders, with failure reported as false. Listing and the byte transfer are done by the
 * openfolder helpers; the umask helper serves only shareWithUsers.
 */
#include "platform/folders.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <utility>

#include "platform/openfolder.h"

namespace kiv::platform {

namespace {

// The process's umask, read without changing it where the kernel reports it.
mode_t currentUmask() {
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        unsigned mask = 0;
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) {
            // The blank in the format also matches a tab, and %o reads 0022 as octal.
            found = std::sscanf(line, "Umask: %o", &mask) == 1;
        }
        std::fclose(status);
        if (found) return static_cast<mode_t>(mask);
    }
    // Reached when the status file cannot be opened or has no such line; umask can only be read by
    // setting it, so the old value is put back at once.
    mode_t mask = ::umask(0022);
    ::umask(mask);
    return mask;
}

}  // namespace

bool listFolder(const std::string& path, std::vector<FolderEntry>& entries) {
    return listEntries(path, [&entries](const char* name, unsigned char type) {
        FolderEntry item;
        item.name = name;
        item.kind = type == DT_REG   ? FolderEntry::Kind::File
                    : type == DT_DIR ? FolderEntry::Kind::Folder
                    : type == DT_LNK ? FolderEntry::Kind::Link
                                     : FolderEntry::Kind::Other;
        entries.push_back(std::move(item));
    });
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
    // No O_TRUNC here: the target's identity must be checked before its bytes go. Write permission
    // for others is masked out, so a 0666 source asks for 0664 before the umask; an existing
    // target keeps its mode.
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
    bool ok = copyFileBytes(source, target, info.st_size);
    ::close(source);
    // close stands first so that it runs even after a failed copy; a late write error can show up
    // in its result.
    ok = ::close(target) == 0 && ok;
    return ok;
}

bool shareWithUsers(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    // A file gains no execute bits it lacks: 0700 gives 0666 | 0100 = 0766, and a umask of 022
    // then leaves 0744.
    mode_t mode = S_ISDIR(info.st_mode) ? 0777 : (0666 | (info.st_mode & 0111));
    mode &= ~currentUmask();
    mode &= ~static_cast<mode_t>(S_IWOTH);
    return ::chmod(path.c_str(), mode) == 0;
}

}  // namespace kiv::platform
