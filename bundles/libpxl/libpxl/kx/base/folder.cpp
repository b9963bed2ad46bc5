/*
 * Creates, copies, deletes and measures files and folders through POSIX calls. The public
 * functions turn a wide path into bytes with nativePath, refuse an empty result and pass the bytes
 * to the helpers in the unnamed namespace. Tree copies and deletions share forEachEntry for
 * listing and entryKind for choosing what to do with each entry. Failures come back as false or 0,
 * with no reason attached.
 */
#include "kx/base/folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "kx/base/encoding.h"
#include "kx/base/text.h"

namespace kx {

namespace {

// None means the entry could not be examined; Other covers sockets, pipes and devices.
enum class EntryKind { None, Folder, File, Link, Other };

// Uses lstat, so a link is reported as Link and not as what it points to. This keeps the tree
// walks from descending through links.
EntryKind entryKind(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return EntryKind::None;
    if (S_ISDIR(st.st_mode)) return EntryKind::Folder;
    if (S_ISREG(st.st_mode)) return EntryKind::File;
    if (S_ISLNK(st.st_mode)) return EntryKind::Link;
    return EntryKind::Other;
}

// Follows links, unlike entryKind: a link to a folder counts as a folder.
bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Creates one folder with the user's default permissions; one that appeared meanwhile counts.
bool makeFolder(const std::string& path, bool existingIsOk) {
    if (::mkdir(path.c_str(), 0777) == 0) return true;
    // errno is tested before isFolder, whose stat call could overwrite it. EEXIST also arises for
    // a plain file, hence the second test.
    return existingIsOk && errno == EEXIST && isFolder(path);
}

// The entries of a folder other than "." and "..", or false when it cannot be listed.
template <typename Visit>
bool forEachEntry(const std::string& folder, Visit visit) {
    // The walk stops at the first visit that returns false. The listing stays open during visits,
    // so a recursive walk holds one open folder per level.
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return false;
    bool ok = true;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        if (!visit(name)) {
            ok = false;
            break;
        }
    }
    ::closedir(dir);
    return ok;
}

// Writes to a temporary file and renames it over the target, so a failed copy leaves an existing
// target as it was.
bool copyFileBytes(const std::string& source, const std::string& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep simultaneous copies apart: the first copy to "a/b" in process 42
    // uses "a/b.42-0.tmp". Being beside the target keeps the rename within one folder.
    const std::string temp =
        formatString("%s.%d-%u.tmp", target.c_str(), static_cast<int>(::getpid()), counter++);
    const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        ::close(in);
        return false;
    }
    bool ok = true;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        // write may take fewer bytes than offered: if 4096 of 65536 are taken, the next call
        // offers the remaining 61440.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, static_cast<size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) {
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    ::close(in);
    // The data must reach the disk before the rename makes it visible under the target's name; a
    // late error from close also cancels the copy.
    if (::fsync(out) != 0) ok = false;
    if (::close(out) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    return false;
}

// With createTarget false the target appears only once there is something to put in it; subfolders
// are created even when empty.
bool copyFolderNative(const std::string& source, const std::string& target, bool createTarget) {
    if (createTarget && !isFolder(target) && !createFolder(toWString(target))) return false;
    return forEachEntry(source, [&](const std::string& name) {
        const std::string from = source + "/" + name;
        const std::string to = target + "/" + name;
        const EntryKind kind = entryKind(from);
        if (kind == EntryKind::Folder) return copyFolderNative(from, to, true);
        // A link to a file is copied as the file's contents. Other links and special files are
        // skipped without failing the copy.
        if (kind == EntryKind::File || (kind == EntryKind::Link && isFile(from))) {
            if (!createTarget && !isFolder(target) && !createFolder(toWString(target)))
                return false;
            copyFileBytes(from, to);  // a file that fails to copy does not stop the walk
        }
        return true;
    });
}

// Works depth first, because rmdir removes only empty folders. The first entry that cannot be
// deleted ends the walk.
bool deleteFolderNative(const std::string& folder, bool removeSelf) {
    const bool emptied = forEachEntry(folder, [&](const std::string& name) {
        const std::string path = folder + "/" + name;
        switch (entryKind(path)) {
            case EntryKind::Folder:
                return deleteFolderNative(path, true);
            case EntryKind::File:
            case EntryKind::Link:
                return ::unlink(path.c_str()) == 0;
            default:
                return true;
        }
    });
    if (!emptied) return false;
    return !removeSelf || ::rmdir(folder.c_str()) == 0;
}

}  // namespace

std::string nativePath(const std::wstring& path) {
    std::string out;
    unicodeToUtf8(path, out);
    return out;
}

bool pathExists(const std::wstring& path) {
    const std::string native = nativePath(path);
    return !native.empty() && ::access(native.c_str(), F_OK) == 0;
}

bool createFolder(const std::wstring& path) {
    const std::string native = nativePath(path);
    if (native.empty()) return false;
    // Creates the levels from the top: "a/b/c" tries "a/", then "a/b/", and the full path after
    // the loop. A leading '/' is skipped as the root.
    for (size_t i = 0; i < native.size(); ++i) {
        if (native[i] != '/' || i == 0) continue;
        const std::string prefix = native.substr(0, i + 1);
        if (::access(prefix.c_str(), F_OK) != 0 && !makeFolder(prefix, true)) return false;
    }
    if (::access(native.c_str(), F_OK) != 0) return makeFolder(native, true);
    // Something exists here already; a plain file in the folder's place is a failure.
    return isFolder(native);
}

bool mkdirForEveryone(const std::wstring& path) {
    const std::string native = nativePath(path);
    // Unlike createFolder, fails when the folder exists already.
    return !native.empty() && makeFolder(native, false);
}

bool setFileForEveryone(const std::wstring& path) {
    return pathExists(path);
}

bool copyFile(const std::wstring& source, const std::wstring& target) {
    const std::string from = nativePath(source);
    const std::string to = nativePath(target);
    if (from.empty() || to.empty() || !isFile(from)) return false;
    return copyFileBytes(from, to);
}

bool copyFolder(const std::wstring& source, const std::wstring& target, bool createTarget) {
    const std::string from = nativePath(source);
    const std::string to = nativePath(target);
    if (from.empty() || to.empty()) return false;
    return copyFolderNative(from, to, createTarget);
}

bool deleteFolder(const std::wstring& folder, bool removeSelf) {
    const std::string native = nativePath(folder);
    // A path naming a symbolic link is refused here, even when the link leads to a folder.
    if (native.empty() || entryKind(native) != EntryKind::Folder) return false;
    return deleteFolderNative(native, removeSelf);
}

int64_t getFileSize(const std::wstring& path) {
    struct stat st {};
    const std::string native = nativePath(path);
    // Folders also give 0, so 0 does not tell an empty file from a missing one.
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<int64_t>(st.st_size);
}

}  // namespace kx
