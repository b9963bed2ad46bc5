/*
 * Wraps flock on a descriptor that serves as the lock's handle: it stays open while the lock is
 * held, and closing it releases the lock.
 */
#include "platform/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace kiv::platform {

FileLockResult tryLockFile(const std::string& path, bool create, int& handle) {
    // O_NOFOLLOW makes a symbolic link at the path end in Failed.
    const int flags = (create ? O_RDWR | O_CREAT : O_RDONLY) | O_CLOEXEC | O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return errno == ENOENT ? FileLockResult::Missing : FileLockResult::Failed;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        // errno is saved before close can change it.
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? FileLockResult::Busy : FileLockResult::Failed;
    }
    handle = fd;
    return FileLockResult::Acquired;
}

void releaseFileLock(int handle) {
    if (handle >= 0) ::close(handle);
}

}  // namespace kiv::platform
