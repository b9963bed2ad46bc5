#include "kiv.designer/filecopy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "kiv/base/nativepath.h"
#include "kivdeploy/foldercopy.h"

namespace kiv::designer {

bool copyUnlessPresentAt(const FolderAt& fromFolder, const std::string& fromName,
                         const FolderAt& toFolder, const std::string& toName, WhenPresent present) {
    const bool presentCopied = present == WhenPresent::Copied;
    const std::string from = fromFolder.name(fromName);
    const std::string to = toFolder.name(toName);
    // Opened without waiting (a FIFO) and without becoming a terminal's, then refused unless a
    // regular file; clearing the status flags takes the non-blocking one off.
    const int in =
        ::openat(fromFolder.fd(), from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    if (in < 0 || ::fstat(in, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(in, F_SETFL, 0) != 0) {
        if (in >= 0) ::close(in);
        // Whatever is at the target already (a link too) stays.
        struct stat there {};
        return presentCopied &&
               ::fstatat(toFolder.fd(), to.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0;
    }
    // Made only where nothing is, a link included, so nothing is written through one.
    const int out = ::openat(toFolder.fd(), to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             info.st_mode & 0777);
    if (out < 0) {
        const bool copied = presentCopied && errno == EEXIST;
        ::close(in);
        return copied;
    }
    const bool copied = deploy::copyFileBytes(in, out, info.st_size);
    ::close(in);
    const bool closed = ::close(out) == 0;
    if (copied && closed) return true;
    ::unlinkat(toFolder.fd(), to.c_str(), 0);
    return false;
}

bool copyUnlessPresent(const std::wstring& source, const std::wstring& target,
                       WhenPresent present) {
    const FolderAt here;
    return copyUnlessPresentAt(here, nativePath(source).native(), here, nativePath(target).native(),
                               present);
}

}  // namespace kiv::designer
