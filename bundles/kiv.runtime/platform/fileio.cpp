/*
 * Reads whole regular files into memory and replaces files through a temporary sibling. Both
 * readers get the size from openRegular, allocate once and then demand exactly that many bytes
 * from readAll; the caller's outputs are assigned only after success. The writer sets the mode,
 * writes, syncs, closes and renames in that order, and any failure up to the rename removes the
 * temporary file.
 */
#include "platform/fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace kiv::platform {

namespace {

bool writeAll(int fd, const unsigned char* p, std::size_t n) {
    while (n > 0) {
        // write may take fewer bytes than asked: with 4 of 10 taken, the loop goes on at p + 4
        // with n = 6.
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The file opened for reading with its size; -1, nothing left open, when it is no regular file.
int openRegular(const std::string& path, std::size_t& size) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::size_t>(st.st_size);
    return fd;
}

// Reads n bytes; false when the file ends or fails first.
bool readAll(int fd, unsigned char* p, std::size_t n) {
    std::size_t got = 0;
    while (got < n) {
        ssize_t r = ::read(fd, p + got, n - got);
        if (r < 0 && errno == EINTR) continue;
        // A return of 0 means the file is now shorter than fstat said, which counts as failure.
        if (r <= 0) return false;
        got += static_cast<std::size_t>(r);
    }
    return true;
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

bool readFile(const std::string& path, std::string& out) {
    std::size_t size = 0;
    const int fd = openRegular(path, size);
    if (fd < 0) return false;
    std::string data;
    data.resize(size);
    const bool read = readAll(fd, reinterpret_cast<unsigned char*>(data.data()), size);
    ::close(fd);
    if (!read) return false;
    out.swap(data);
    return true;
}

bool readFileBlock(const std::string& path, std::size_t maxSize, unsigned char*& block,
                   std::size_t& size) {
    std::size_t wanted = 0;
    const int fd = openRegular(path, wanted);
    if (fd < 0) return false;
    // Null here means empty, too large or out of memory; the next statement accepts only the empty
    // case.
    auto* data = wanted > 0 && wanted <= maxSize ? static_cast<unsigned char*>(std::malloc(wanted))
                                                 : nullptr;
    const bool read = wanted == 0 || (data != nullptr && readAll(fd, data, wanted));
    ::close(fd);
    if (!read) {
        std::free(data);
        return false;
    }
    block = data;
    size = wanted;
    return true;
}

bool writeFileAtomic(const std::string& path, const void* data, std::size_t size) {
    if (path.empty()) return false;
    // rename cannot cross file systems, so the temporary file sits beside its target.
    std::string templ = path + ".tmpXXXXXX";
    std::vector<char> name(templ.begin(), templ.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) return false;
    const std::string tmp(name.data());

    // mkstemp creates 0600; give the file what the umask allows, or the old file's mode.
    struct stat old {};
    mode_t mode;
    if (::stat(path.c_str(), &old) == 0) {
        // 07777 keeps the setuid, setgid and sticky bits along with the permissions.
        mode = old.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        // A umask of 022 gives 0666 & ~022 = 0644.
        mode = 0666 & ~mask;
    }
    bool ok = ::fchmod(fd, mode) == 0;
    ok = ok && writeAll(fd, static_cast<const unsigned char*>(data), size);
    // The bytes must reach the disk before the rename, or a crash could leave the final name on
    // incomplete data.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs even when an earlier step failed; its own error counts as
    // failure too.
    ok = (::close(fd) == 0) && ok;
    if (ok) ok = ::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The file is already replaced, so trouble with the folder does not turn the result into a
    // failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

int64_t fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int64_t>(st.st_size);
}

bool fileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace kiv::platform
