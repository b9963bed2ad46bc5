#include "platform/openfolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kiv::platform {

namespace {

// An open file handle, closed when it goes.
struct Handle {
    int fd;
    ~Handle() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool copyFileBytes(int from, int to, off_t size) {
    off_t left = size;
    while (left > 0) {
        const ssize_t moved =
            ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(left), 0);
        if (moved <= 0) break;
        left -= moved;
    }
    // A file that grew is copied up to the size it had. A file of size 0 may still hold bytes
    // (a kernel file): it is read to its end, as where the kernel cannot copy between these
    // files, from where the kernel's copy stopped.
    if (left == 0 && size > 0) return true;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got == 0) return true;
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = ::write(to, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) continue;
            if (put <= 0) return false;
            done += put;
        }
    }
}

namespace {

// The entries of an open listing of the folder `folderFd`, from its start; the listing is
// closed. False when it could not be read to its end.
bool readListing(DIR* listing, int folderFd,
                 const std::function<void(const char*, unsigned char)>& visit) {
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) break;
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
        unsigned char type = entry->d_type;
        if (type == DT_UNKNOWN) {
            struct stat status {};
            if (::fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
                type = S_ISREG(status.st_mode)   ? DT_REG
                       : S_ISDIR(status.st_mode) ? DT_DIR
                       : S_ISLNK(status.st_mode) ? DT_LNK
                                                 : DT_UNKNOWN;
            }
        }
        visit(name, type);
    }
    const bool listed = errno == 0;
    ::closedir(listing);
    return listed;
}

}  // namespace

bool listEntries(int folderFd, const std::function<void(const char*, unsigned char)>& visit) {
    const int listingFd = ::dup(folderFd);
    if (listingFd < 0) return false;
    DIR* listing = ::fdopendir(listingFd);
    if (listing == nullptr) {
        ::close(listingFd);
        return false;
    }
    ::rewinddir(listing);
    return readListing(listing, folderFd, visit);
}

bool listEntries(const std::string& path,
                 const std::function<void(const char*, unsigned char)>& visit) {
    DIR* listing = ::opendir(path.c_str());
    if (listing == nullptr) return false;
    return readListing(listing, ::dirfd(listing), visit);
}

OpenFolder::OpenFolder(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}

OpenFolder::OpenFolder(const OpenFolder& parent, const std::string& name)
    : fd_(::openat(parent.fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC)) {}

OpenFolder::~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
}

bool OpenFolder::list(FolderEntries& out) const {
    return listEntries(fd_, [&](const char* name, unsigned char type) {
        if (name[0] == '.') return;
        if (type == DT_REG) out.files.emplace_back(name);
        if (type == DT_DIR) out.folders.emplace_back(name);
    });
}

void OpenFolder::makeFolder(const std::string& name) const {
    ::mkdirat(fd_, name.c_str(), 0777);
}

bool OpenFolder::copyFileTo(const std::string& name, const OpenFolder& target) const {
    return copyNewFileAt(fd_, name, target.fd_, name) == NewFileCopy::Copied;
}

NewFileCopy copyNewFileAt(int fromFd, const std::string& fromName, int toFd,
                          const std::string& toName) {
    // Clearing the status flags takes the non-blocking one off again.
    const Handle in{::openat(fromFd, fromName.c_str(),
                             O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
    struct stat status {};
    if (in.fd < 0 || ::fstat(in.fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(in.fd, F_SETFL, 0) != 0) {
        struct stat there {};
        return ::fstatat(toFd, toName.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0
                   ? NewFileCopy::Present
                   : NewFileCopy::Failed;
    }
    const int out = ::openat(toFd, toName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             status.st_mode & 0777);
    if (out < 0) return errno == EEXIST ? NewFileCopy::Present : NewFileCopy::Failed;
    const bool copied = copyFileBytes(in.fd, out, status.st_size);
    if (::close(out) == 0 && copied) return NewFileCopy::Copied;
    ::unlinkat(toFd, toName.c_str(), 0);
    return NewFileCopy::Failed;
}

}  // namespace kiv::platform
