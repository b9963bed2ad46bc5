#pragma once
// Folder trees walked and copied on open folder handles, so that each entry is one short
// look-up: a folder's entries read from its listing alone (no status call per entry), and a
// file's bytes copied in the kernel, into a target that must not exist yet where asked. The
// folder listing and file copy of folders.h, the deploy's folder copy, the workspace scan, the
// deletion of folder trees and the designer's file copy share them.

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

#include "kivcommon/api.h"

namespace kiv::platform {

// The visible entries of one folder: names starting with '.' and links left out; files are
// regular files only. Both in the listing's order; linked folders are not followed, as a
// link may lead out of the tree or back into it.
struct FolderEntries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Copies the bytes of one open file into another: `size` of them in the kernel where it can (a
// file that grew since is copied up to that size), the rest through a buffer up to the end; a
// size of 0, as a kernel file shows, all of them through the buffer.
KIV_API bool copyFileBytes(int from, int to, off_t size);

// How copyNewFileAt ended: copied, something (a link too) already at the target, or failed.
enum class NewFileCopy { Copied, Present, Failed };

// Copies the regular file `fromName` of the open folder `fromFd` (opened without waiting on a
// FIFO and refused unless a regular file) to `toName` of the open folder `toFd`, made only
// where nothing is, so nothing is written through a link; it takes the file's mode under the
// umask. A failed copy leaves no file. Present when the source is not a readable regular file
// but something is at the target, or when the target was there already.
KIV_API NewFileCopy copyNewFileAt(int fromFd, const std::string& fromName, int toFd,
                                  const std::string& toName);

// The entries of the open folder `folderFd` ('.' and '..' left out) with their types as the
// listing gives them (DT_REG, DT_DIR, DT_LNK and the rest; an unknown one asked of the entry
// itself, links not followed), through a stream that is closed again, so that no listing stays
// open while a caller descends. The stream shares the handle's position: listings of one handle
// must not overlap. False when the folder could not be read to its end.
KIV_API bool listEntries(int folderFd,
                         const std::function<void(const char* name, unsigned char type)>& visit);
// The same for a folder by its path (links followed), read through a stream of its own: for a
// caller that keeps no handle of the folder.
KIV_API bool listEntries(const std::string& path,
                         const std::function<void(const char* name, unsigned char type)>& visit);

// An open folder; closed when it goes. Not valid when the folder could not be opened.
class KIV_API OpenFolder {
public:
    // A folder by its path, links followed.
    explicit OpenFolder(const std::string& path);
    // A subfolder of an open folder; not valid when it is a link (or the parent is not valid).
    OpenFolder(const OpenFolder& parent, const std::string& name);
    ~OpenFolder();
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    bool isValid() const { return fd_ >= 0; }
    int handle() const { return fd_; }
    // Reads the entries; false when the folder could not be read.
    bool list(FolderEntries& out) const;
    // Makes the subfolder when it is missing; opening it tells whether it is there.
    void makeFolder(const std::string& name) const;
    // Copies the regular file `name` of this folder to `name` in `target`, which must not hold
    // it yet; the copy gets the file's mode (under the umask). A failed copy leaves no file.
    bool copyFileTo(const std::string& name, const OpenFolder& target) const;

private:
    int fd_;
};

}  // namespace kiv::platform
