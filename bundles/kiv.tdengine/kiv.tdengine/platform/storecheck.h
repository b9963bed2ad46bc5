#pragma once
// The embedded store's look at a database file before it is opened. A file that is not a whole
// store (a header that is not the store's, a file cut short, pages the store's own check
// refuses) is set aside under a new name beside it, so that nothing stored is deleted and a new
// store can be made; journal frames that a stopped process left unfinished are counted (the
// store skips them when it opens). The store's check of every page costs a read of the whole
// file: it is asked for once per state of a file (inode, length, change time) per process.

#include <string>
#include <vector>

namespace kiv::tdengine::platform {

struct StoreFileCheck {
    bool setAside = false;
    std::string asideName;  // the file's new name, when set aside
    std::string reason;     // why it was set aside, or why it could not be looked at
    // Journal frames after the last finished write, and bytes of a frame cut short.
    int unfinishedFrames = 0;
    long long unfinishedBytes = 0;
};

// Looks at `path` and its journal "<path>-wal"; with `pages` also at every page of the file,
// unless that file had its pages looked at before in this process. A missing
// file is fine. The page look is skipped for a file as it was when its pages were last looked at
// (same inode, length and change time).
StoreFileCheck checkStoreFile(const std::string& path, bool pages);

// The notes a check leaves for the log: none when all was well.
std::vector<std::string> notesOf(const std::string& path, const StoreFileCheck& check);

}  // namespace kiv::tdengine::platform
