#include "kiv.designer/project/projectimport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <system_error>
#include <vector>

#include "kiv.designer/project/projectdocument.h"
#include "kiv/base/nativepath.h"
#include "kiv/log/log.h"
#include "kivcommon/pathguard.h"

namespace kiv::designer {

namespace fs = std::filesystem;

namespace {

bool isHiddenEntry(const fs::path& entry) {
    const std::string name = entry.filename().string();
    return !name.empty() && name[0] == '.';
}

}  // namespace

bool listFolderEntries(const fs::path& folder, FolderEntries& out) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::path& entry = it->path();
        if (isHiddenEntry(entry)) continue;
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (fs::is_symlink(status)) {
            logWriteRecord(L"designer", L"导入时跳过链接 " + widePath(entry), 3);
        } else if (fs::is_directory(status)) {
            out.folders.push_back(entry);
        } else if (fs::is_regular_file(status)) {
            out.files.push_back(entry);
        }
    }
    return !error;
}

namespace {

// The names of the node's children.
std::set<std::wstring> childNameSet(const data::Record& node) {
    std::set<std::wstring> names;
    for (unsigned int i = 0; i < node.count(); ++i)
        names.insert(nodeText(node.const_at(i), "name"));
    return names;
}

data::Record& folderNodeFor(data::Record& receiver, const std::wstring& receiverPath,
                            const std::wstring& name) {
    data::Record& existing = childNamed(receiver, name);
    if (existing.isValid() && nodeTypeOf(existing) == 0) return existing;
    return appendFolderNode(receiver, receiverPath, name);
}

}  // namespace

namespace {

// Copies the bytes of one open file into another, in the kernel where it can.
bool copyBytes(int from, int to, off_t size) {
    off_t left = size;
    while (left > 0) {
        const ssize_t moved =
            ::copy_file_range(from, nullptr, to, nullptr, static_cast<std::size_t>(left), 0);
        if (moved <= 0) break;
        left -= moved;
    }
    if (left == 0) return true;
    // Where the kernel cannot copy between these files, or the file grew: read on from where
    // the kernel's copy stopped.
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

// A folder the copies are made in or from: names inside it are opened from its descriptor, so
// that the kernel walks the folder's path once instead of once a file; by the whole path when
// the folder could not be opened.
class FolderAt {
public:
    explicit FolderAt(const fs::path& folder)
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

bool copyUnlessPresentAt(const FolderAt& fromFolder, const std::string& fromName,
                         const FolderAt& toFolder, const std::string& toName) {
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
        // Whatever is at the target already (a link too) stays and counts as copied.
        struct stat present {};
        return ::fstatat(toFolder.fd(), to.c_str(), &present, AT_SYMLINK_NOFOLLOW) == 0;
    }
    // Made only where nothing is, a link included, so nothing is written through one.
    const int out = ::openat(toFolder.fd(), to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             info.st_mode & 0777);
    if (out < 0) {
        const bool present = errno == EEXIST;
        ::close(in);
        return present;
    }
    const bool copied = copyBytes(in, out, info.st_size);
    ::close(in);
    const bool closed = ::close(out) == 0;
    if (copied && closed) return true;
    ::unlinkat(toFolder.fd(), to.c_str(), 0);
    return false;
}

}  // namespace

bool copyUnlessPresent(const std::wstring& source, const std::wstring& target) {
    const FolderAt here;
    return copyUnlessPresentAt(here, nativePath(source).native(), here,
                               nativePath(target).native());
}

void appendImportedFile(data::Record& receiver, const std::wstring& receiverPath,
                        const std::wstring& name) {
    if (!childNamed(receiver, name).isValid()) appendFileNode(receiver, receiverPath, name);
}

bool importFolderTree(const std::wstring& workingLocation, const std::wstring& receiverPath,
                      data::Record& receiver, const std::wstring& source,
                      const CopyFailed& copyFailed) {
    const fs::path sourcePath = nativePath(source);
    std::wstring name = widePath(sourcePath.filename());
    if (name.empty()) name = widePath(sourcePath.parent_path().filename());  // a trailing "/"
    const std::wstring folderPath = receiverPath + L"/" + name;
    const std::wstring target = workingLocation + L"/" + folderPath;
    std::error_code error;
    const fs::path realSource = fs::weakly_canonical(sourcePath, error);
    const fs::path realTarget = fs::weakly_canonical(nativePath(target), error);
    const bool inPlace = !error && realSource == realTarget;
    // A target inside the source would be imported again and again.
    if (!inPlace && kivcommon::isWithinFolder(realSource, realTarget)) return false;
    FolderEntries entries;
    listFolderEntries(sourcePath, entries);
    if (!inPlace) fs::create_directories(nativePath(target), error);
    data::Record& node = folderNodeFor(receiver, receiverPath, name);
    std::set<std::wstring> names = childNameSet(node);
    const FolderAt from(sourcePath);
    const FolderAt into(nativePath(target));
    for (const fs::path& file : entries.files) {
        const std::wstring fileName = widePath(file.filename());
        if (isSolutionFileSuffix(lastSuffix(fileName))) continue;
        if (!copyUnlessPresentAt(from, file.filename().native(), into,
                                 nativePath(fileName).native())) {
            if (copyFailed) copyFailed(widePath(file));
            return false;
        }
        if (names.insert(fileName).second) appendFileNode(node, folderPath, fileName);
    }
    for (const fs::path& folder : entries.folders) {
        if (!importFolderTree(workingLocation, folderPath, node, widePath(folder), copyFailed)) {
            return false;
        }
    }
    return true;
}

}  // namespace kiv::designer
