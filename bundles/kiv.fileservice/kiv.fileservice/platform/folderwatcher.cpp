#include "kiv.fileservice/platform/folderwatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <system_error>

namespace kiv::fileservice::platform {

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kWatchMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_DONT_FOLLOW | IN_ONLYDIR |
                                IN_EXCL_UNLINK;
// How long the first half of a move waits for its second half.
constexpr int kMovePairWaitMs = 10;
// How long the thread lets changes gather while the receiver has not taken those before.
constexpr int kBurstGapMs = 1;

std::string join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return name.empty() ? folder : folder + "/" + name;
}

bool isBelow(const std::string& path, const std::string& folder) {
    return folder.empty() || path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            path[folder.size()] == '/');
}

void wake(int fd) {
    const uint64_t one = 1;
    while (::write(fd, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

}  // namespace

// The worker's own state; lives on the worker thread only.
class FolderWatcher::Worker {
public:
    Worker(FolderWatcher& owner, int inotifyFd) : owner_(owner), fd_(inotifyFd) {}
    ~Worker() { ::close(fd_); }  // ends every watch

    void run() {
        pollfd fds[2] = {{fd_, POLLIN, 0}, {owner_.wakeFd_, POLLIN, 0}};
        while (true) {
            const int ready = ::poll(fds, 2, pending_.empty() ? -1 : kMovePairWaitMs);
            if (ready < 0) {
                if (errno == EINTR) continue;
                return;
            }
            if (ready == 0) flushPendingMoves();
            if (fds[1].revents & POLLIN) {
                uint64_t count = 0;
                while (::read(owner_.wakeFd_, &count, sizeof count) < 0 && errno == EINTR) {
                }
                uint64_t generation = 0;
                {
                    std::lock_guard<std::mutex> hold(owner_.mutex_);
                    if (owner_.quit_) return;
                    generation = owner_.wantedGeneration_;
                    if (generation != synced_) wanted_ = owner_.wanted_;
                }
                if (generation != synced_) {
                    sync();
                    synced_ = generation;
                    {
                        std::lock_guard<std::mutex> hold(owner_.mutex_);
                        owner_.syncedGeneration_ = generation;
                    }
                    owner_.synced_.notify_all();
                }
            }
            if (fds[0].revents & POLLIN) readEvents();
            // Changes read are told at once; while the receiver has not taken those before, the
            // ones that follow gather for a gap and are read together, so a burst wakes this
            // thread once a gap instead of once a change.
            if (deliver()) {
                pollfd wakeOnly = {owner_.wakeFd_, POLLIN, 0};
                while (::poll(&wakeOnly, 1, kBurstGapMs) < 0 && errno == EINTR) {
                }
            }
        }
    }

private:
    struct Place {
        std::string root;
        std::string folder;  // below the root; empty for the root itself
    };
    struct PendingMove {
        uint32_t cookie;
        int wd;
        std::string name;
        bool isFolder;
    };
    enum class Tree { Watched, Failed, LimitReached };

    void note(FolderChange::Kind kind, const std::string& root, const std::string& name,
              const std::string& newName = std::string()) {
        changes_.push_back(FolderChange{kind, root, name, newName});
    }

    // Whether the receiver still holds changes told before.
    bool deliver() {
        if (changes_.empty()) return false;
        const bool waiting = owner_.sink_(changes_);
        changes_.clear();
        return waiting;
    }

    // Drops the roots no longer wanted and watches the wanted ones not watched yet.
    void sync() {
        for (auto it = watched_.begin(); it != watched_.end();) {
            if (wanted_.count(*it) == 0) {
                dropFolder(*it, std::string());
                it = watched_.erase(it);
            } else {
                ++it;
            }
        }
        for (const std::string& root : wanted_) {
            if (watched_.count(root) == 0) watchRoot(root, false);
        }
    }

    void watchRoot(const std::string& root, bool announce) {
        switch (addTree(root, std::string(), false)) {
            case Tree::Watched:
                watched_.insert(root);
                if (announce) note(FolderChange::Started, root, std::string());
                break;
            case Tree::LimitReached:
                dropFolder(root, std::string());
                note(FolderChange::Stopped, root, std::string());
                break;
            case Tree::Failed:
                dropFolder(root, std::string());
                break;
        }
    }

    // A root that can no longer be watched: told as stopped, tried again at the next sync.
    void loseRoot(const std::string& root) {
        if (watched_.erase(root) == 0) return;
        dropFolder(root, std::string());
        note(FolderChange::Stopped, root, std::string());
    }

    // Watches the folder and every sub-folder below it (links are not followed); with
    // `announce`, each entry found is told as added.
    Tree addTree(const std::string& root, const std::string& folder, bool announce) {
        const std::string path = join(root, folder);
        const int wd = ::inotify_add_watch(fd_, path.c_str(), kWatchMask);
        if (wd < 0) return errno == ENOSPC ? Tree::LimitReached : Tree::Failed;
        if (hasPlaceOf(wd, root)) return Tree::Watched;  // reached again (a bind mount): once
        addPlace(wd, root, folder);
        std::error_code error;
        fs::directory_iterator entries(path, fs::directory_options::skip_permission_denied, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const std::string name = entries->path().filename().string();
            const std::string below = join(folder, name);
            if (announce) note(FolderChange::Added, root, below);
            std::error_code statusError;
            if (entries->symlink_status(statusError).type() != fs::file_type::directory) {
                continue;
            }
            if (addTree(root, below, announce) == Tree::LimitReached) return Tree::LimitReached;
        }
        return Tree::Watched;
    }

    bool hasPlaceOf(int wd, const std::string& root) const {
        auto watch = watches_.find(wd);
        if (watch == watches_.end()) return false;
        for (const Place& place : watch->second) {
            if (place.root == root) return true;
        }
        return false;
    }

    void addPlace(int wd, const std::string& root, const std::string& folder) {
        watches_[wd].push_back(Place{root, folder});
        folders_[root][folder] = wd;
    }

    // Forgets the folder of the root and everything below it; watches no root uses any more end.
    void dropFolder(const std::string& root, const std::string& folder) {
        auto tree = folders_.find(root);
        if (tree == folders_.end()) return;
        for (auto it = tree->second.begin(); it != tree->second.end();) {
            if (!isBelow(it->first, folder)) {
                ++it;
                continue;
            }
            const int wd = it->second;
            it = tree->second.erase(it);
            auto watch = watches_.find(wd);
            if (watch == watches_.end()) continue;
            std::vector<Place>& places = watch->second;
            for (auto place = places.begin(); place != places.end(); ++place) {
                if (place->root == root) {
                    places.erase(place);
                    break;
                }
            }
            if (places.empty()) {
                ::inotify_rm_watch(fd_, wd);
                watches_.erase(watch);
            }
        }
        if (tree->second.empty()) folders_.erase(tree);
    }

    // A folder of the root renamed: the watches below it keep their descriptors.
    void renameFolder(const std::string& root, const std::string& from, const std::string& to) {
        auto tree = folders_.find(root);
        if (tree == folders_.end()) return;
        std::map<std::string, int> moved;
        for (auto it = tree->second.begin(); it != tree->second.end();) {
            if (isBelow(it->first, from)) {
                moved.emplace(to + it->first.substr(from.size()), it->second);
                it = tree->second.erase(it);
            } else {
                ++it;
            }
        }
        for (const auto& [folder, wd] : moved) {
            tree->second[folder] = wd;
            for (Place& place : watches_[wd]) {
                if (place.root == root) place.folder = folder;
            }
        }
    }

    void readEvents() {
        alignas(inotify_event) char buffer[64 * 1024];
        while (true) {
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return;
            for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
                if (at > got) break;
                handle(*event);
            }
        }
    }

    void handle(const inotify_event& event) {
        if (event.mask & IN_Q_OVERFLOW) {
            overflow();
            return;
        }
        auto watch = watches_.find(event.wd);
        if (watch == watches_.end()) return;
        const std::vector<Place> places = watch->second;  // the maps may change below
        if (event.mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) {
            for (const Place& place : places) {
                if (place.folder.empty()) loseRoot(place.root);
            }
            if (event.mask & IN_IGNORED) forgetWatch(event.wd);
            return;
        }
        const std::string name = event.len > 0 ? std::string(event.name) : std::string();
        const bool isFolder = (event.mask & IN_ISDIR) != 0;
        if (event.mask & IN_MOVED_FROM) {
            pending_.push_back(PendingMove{event.cookie, event.wd, name, isFolder});
            return;
        }
        if (event.mask & IN_MOVED_TO) {
            movedTo(event.cookie, places, name, isFolder);
            return;
        }
        for (const Place& place : places) {
            const std::string below = join(place.folder, name);
            if (event.mask & IN_CREATE) {
                note(FolderChange::Added, place.root, below);
                if (isFolder) addFolder(place.root, below);
            } else if (event.mask & IN_DELETE) {
                note(FolderChange::Removed, place.root, below);
                if (isFolder) dropFolder(place.root, below);
            } else if (event.mask & IN_MODIFY) {
                note(FolderChange::Modified, place.root, below);
            }
        }
    }

    // A folder that appeared in a watched tree: watched, and what it already holds told.
    void addFolder(const std::string& root, const std::string& folder) {
        if (addTree(root, folder, true) == Tree::LimitReached) loseRoot(root);
    }

    // The kernel ended the watch (its folder is gone).
    void forgetWatch(int wd) {
        auto watch = watches_.find(wd);
        if (watch == watches_.end()) return;
        for (const Place& place : watch->second) {
            auto tree = folders_.find(place.root);
            if (tree != folders_.end()) tree->second.erase(place.folder);
        }
        watches_.erase(watch);
    }

    void movedTo(uint32_t cookie, const std::vector<Place>& places, const std::string& name,
                 bool isFolder) {
        std::vector<Place> from;
        std::string oldName;
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->cookie != cookie) continue;
            auto watch = watches_.find(it->wd);
            if (watch != watches_.end()) from = watch->second;
            oldName = it->name;
            pending_.erase(it);
            break;
        }
        for (const Place& place : places) {
            const std::string below = join(place.folder, name);
            const Place* source = nullptr;
            for (const Place& candidate : from) {
                if (candidate.root == place.root) source = &candidate;
            }
            if (source != nullptr) {
                const std::string old = join(source->folder, oldName);
                note(FolderChange::Renamed, place.root, old, below);
                if (isFolder) renameFolder(place.root, old, below);
            } else {
                note(FolderChange::Added, place.root, below);
                if (isFolder) addFolder(place.root, below);
            }
        }
        // Roots that saw the entry leave but not arrive.
        for (const Place& source : from) {
            bool arrived = false;
            for (const Place& place : places) arrived = arrived || place.root == source.root;
            if (!arrived) leave(source, oldName, isFolder);
        }
    }

    void leave(const Place& place, const std::string& name, bool isFolder) {
        const std::string below = join(place.folder, name);
        note(FolderChange::Removed, place.root, below);
        if (isFolder) dropFolder(place.root, below);
    }

    // Moves whose second half did not come: the entries left the trees.
    void flushPendingMoves() {
        std::vector<PendingMove> moves;
        moves.swap(pending_);
        for (const PendingMove& move : moves) {
            auto watch = watches_.find(move.wd);
            if (watch == watches_.end()) continue;
            const std::vector<Place> places = watch->second;
            for (const Place& place : places) leave(place, move.name, move.isFolder);
        }
    }

    // Changes were lost: every root is told as stopped, read again and told as started.
    void overflow() {
        pending_.clear();
        for (const std::string& root : watched_) {
            note(FolderChange::Stopped, root, std::string());
            dropFolder(root, std::string());
        }
        watched_.clear();
        for (const std::string& root : wanted_) watchRoot(root, true);
    }

    FolderWatcher& owner_;
    const int fd_;
    uint64_t synced_ = 0;
    std::set<std::string> wanted_;
    std::set<std::string> watched_;
    std::map<int, std::vector<Place>> watches_;
    std::map<std::string, std::map<std::string, int>> folders_;  // root -> folder -> wd
    std::vector<PendingMove> pending_;
    std::vector<FolderChange> changes_;
};

FolderWatcher::FolderWatcher(ChangeSink sink) : sink_(std::move(sink)) {}

FolderWatcher::~FolderWatcher() {
    stop();
}

bool FolderWatcher::start() {
    if (running_) return true;
    const int inotifyFd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotifyFd < 0) return false;
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd_ < 0) {
        ::close(inotifyFd);
        return false;
    }
    {
        std::lock_guard<std::mutex> hold(mutex_);
        quit_ = false;
        syncedGeneration_ = 0;
        ++wantedGeneration_;  // the new worker takes the set up first
    }
    try {
        thread_ = std::thread([this, inotifyFd] { Worker(*this, inotifyFd).run(); });
    } catch (const std::system_error&) {
        ::close(inotifyFd);
        ::close(wakeFd_);
        wakeFd_ = -1;
        return false;
    }
    running_ = true;
    wake(wakeFd_);
    return true;
}

void FolderWatcher::stop() {
    if (!running_) return;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        quit_ = true;
    }
    wake(wakeFd_);
    thread_.join();
    ::close(wakeFd_);
    wakeFd_ = -1;
    running_ = false;
}

void FolderWatcher::setFolders(const std::set<std::string>& folders) {
    std::unique_lock<std::mutex> hold(mutex_);
    wanted_ = folders;
    const uint64_t generation = ++wantedGeneration_;
    if (!running_) return;
    wake(wakeFd_);
    synced_.wait_for(hold, std::chrono::seconds(5),
                     [&] { return syncedGeneration_ >= generation || quit_; });
}

}  // namespace kiv::fileservice::platform
