#pragma once
// Watching folder trees on Linux: one worker thread reads an inotify descriptor, with an
// eventfd to wake it. Every sub-folder of a watched folder is watched, new ones as they appear;
// symbolic links are not followed. Moves are paired by their cookie into renames; a move whose
// other half does not come (out of or into the tree) is a removal or an addition.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace kiv::fileservice::platform {

struct FolderChange {
    enum Kind { Added, Removed, Modified, Renamed, Stopped, Started };
    Kind kind;
    std::string root;     // the watched folder as it was given (a canonical path)
    std::string name;     // below the root, '/' between folders; the old name of a rename
    std::string newName;  // renames only
};

// Told, on the worker thread, of the changes found by one read; answers whether changes told
// before are still waiting to be taken, in which case the thread lets the next ones gather
// for a moment instead of waking for each.
using ChangeSink = std::function<bool(std::vector<FolderChange>& changes)>;

// A watched folder that cannot be watched (gone, unreadable, the watch limit reached) or whose
// changes were lost (the event queue overflowed) is told as Stopped; the folder stays wanted and
// is tried again each time the wanted set is given. After an overflow every folder is read
// again from scratch and told as Started.
class FolderWatcher {
public:
    explicit FolderWatcher(ChangeSink sink);
    ~FolderWatcher();
    FolderWatcher(const FolderWatcher&) = delete;
    FolderWatcher& operator=(const FolderWatcher&) = delete;

    // Makes the descriptors and starts the worker; false, nothing running, when that fails.
    bool start();
    // Ends the worker and waits for it; the descriptors are closed.
    void stop();
    bool isRunning() const { return running_; }
    // The folders to watch (canonical paths). Returns once the worker has taken the set up (a
    // few seconds at most): changes made afterwards are seen. Folders it could not watch before
    // are tried again.
    void setFolders(const std::set<std::string>& folders);

private:
    class Worker;

    ChangeSink sink_;
    std::mutex mutex_;
    std::condition_variable synced_;
    std::set<std::string> wanted_;
    uint64_t wantedGeneration_ = 0;  // counts the sets given
    uint64_t syncedGeneration_ = 0;  // the last set the worker took up
    bool quit_ = false;
    int wakeFd_ = -1;
    std::thread thread_;
    std::atomic<bool> running_{false};
};

}  // namespace kiv::fileservice::platform
