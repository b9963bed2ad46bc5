#include "kiv.fileservice/directorymonitormanager.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <system_error>

#include "kiv/base/codepage.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"

namespace kiv::fileservice {

namespace {

using platform::FolderChange;

constexpr const char* kMonitorInterface = "kiv.fileservice.IMonitor";

// The canonical form of a folder: absolute, with '.', '..' and links of the existing part
// resolved, no trailing '/'. Case and '/' are kept.
std::wstring normalisedFolder(const std::wstring& folder) {
    std::string path;
    unicodeToUtf8(folder, path);
    if (path.empty()) return std::wstring();
    std::error_code error;
    std::filesystem::path canonical =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
    if (error) return std::wstring();
    std::string text = canonical.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    std::wstring out;
    utf8ToUnicode(text.data(), static_cast<int>(text.size()), out);
    return out;
}

std::wstring wide(const std::string& utf8) {
    std::wstring out;
    utf8ToUnicode(utf8.data(), static_cast<int>(utf8.size()), out);
    return out;
}

}  // namespace

DirectoryMonitorManagerImpl::DirectoryMonitorManagerImpl()
    : monitors_(kSlot, this),
      watcher_(std::make_unique<platform::FolderWatcher>(
          [this](std::vector<FolderChange>& changes) { return takeChanges(changes); })) {
    plugs_.multiSlot(
        monitors_, kMonitorInterface,
        [this](IComponent* plug) { addMonitorFolders(dynamic_cast<IMonitor*>(plug)); },
        // A monitor being released is dropped without being called.
        [this](IComponent* plug) { removeMonitorFolders(plug, monitors_.releasing() != plug); });
}

DirectoryMonitorManagerImpl::~DirectoryMonitorManagerImpl() {
    running_ = false;
    if (watcher_->isRunning()) {
        watcher_->stop();
        clearFolders();
    }
    monitors_.clear();
    runtimeData().release();
}

bool DirectoryMonitorManagerImpl::installMonitor(IComponent* monitor) {
    return monitors_.add(monitor);
}

bool DirectoryMonitorManagerImpl::uninstallMonitor(IComponent* monitor) {
    return monitors_.remove(monitor);
}

RESULT DirectoryMonitorManagerImpl::stop() {
    running_ = false;
    if (!watcher_->isRunning()) return RESULT_OK;
    watcher_->stop();
    {
        // Changes of the folders being dropped are never delivered.
        std::lock_guard<std::mutex> hold(bufferLock_);
        pending_.clear();
    }
    clearFolders();
    return RESULT_OK;
}

RESULT DirectoryMonitorManagerImpl::clear() {
    clearFolders();
    return RESULT_OK;
}

RESULT DirectoryMonitorManagerImpl::restartMonitor(IComponent* monitor) {
    if (monitor == nullptr || !monitors_.contains(monitor)) return RESULT_NONE;
    if (watcher_->isRunning()) {
        removeMonitorFolders(monitor, true);
        addMonitorFolders(dynamic_cast<IMonitor*>(monitor));
    }
    return RESULT_OK;
}

bool DirectoryMonitorManagerImpl::isReady() {
    return watcher_->isRunning() && running_;
}

void DirectoryMonitorManagerImpl::addMonitorFolders(IMonitor* monitor) {
    if (!watcher_->isRunning()) {
        std::lock_guard<std::mutex> hold(folderLock_);
        watcher_->start();
        running_ = true;
    }
    if (monitor == nullptr || !watcher_->isRunning() || !running_) return;
    std::vector<std::wstring> folders;
    if (monitor->getDirectories(folders) != RESULT_OK) return;
    {
        std::lock_guard<std::mutex> hold(folderLock_);
        bool added = false;
        IComponent* component = monitor;
        for (const std::wstring& folder : folders) {
            const std::wstring path = normalisedFolder(folder);
            if (path.empty()) continue;
            auto [entry, fresh] = watchTable_.try_emplace(path);
            if (std::find(entry->second.begin(), entry->second.end(), component) ==
                entry->second.end()) {
                entry->second.push_back(component);
            }
            added = added || fresh;
        }
        if (added) watchTableChanged();
    }
    if (!folders.empty()) monitor->onMonitorStarted();
}

void DirectoryMonitorManagerImpl::removeMonitorFolders(IComponent* monitor, bool tell) {
    if (monitor == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(folderLock_);
        bool removed = false;
        for (auto entry = watchTable_.begin(); entry != watchTable_.end();) {
            auto& wanting = entry->second;
            wanting.erase(std::remove(wanting.begin(), wanting.end(), monitor), wanting.end());
            if (wanting.empty()) {
                entry = watchTable_.erase(entry);
                removed = true;
            } else {
                ++entry;
            }
        }
        if (removed) watchTableChanged();
    }
    if (!tell) return;
    if (auto* typed = dynamic_cast<IMonitor*>(monitor)) typed->onMonitorStopped();
}

void DirectoryMonitorManagerImpl::clearFolders() {
    // Each monitor is told once per folder it wanted; the calls run outside the lock.
    std::vector<ComponentWeakHandle> told;
    {
        std::lock_guard<std::mutex> hold(folderLock_);
        for (auto& [path, wanting] : watchTable_) {
            std::vector<ComponentWeakHandle> held = monitorsOf(wanting);
            std::move(held.begin(), held.end(), std::back_inserter(told));
        }
        watchTable_.clear();
        watchTableChanged();
    }
    for (ComponentWeakHandle& held : told) {
        if (auto* monitor = dynamic_cast<IMonitor*>(held.get())) monitor->onMonitorStopped();
    }
    monitors_.clear();
}

std::vector<ComponentWeakHandle> DirectoryMonitorManagerImpl::monitorsOf(
    const FolderEntry& entry) const {
    std::vector<ComponentWeakHandle> held;
    for (IComponent* monitor : entry) held.push_back(acquireComponentWeakRef(monitor));
    return held;
}

void DirectoryMonitorManagerImpl::watchTableChanged() {
    std::set<std::string> folders;
    for (const auto& entry : watchTable_) {
        std::string path;
        unicodeToUtf8(entry.first, path);
        folders.insert(path);
    }
    watcher_->setFolders(folders);
}

bool DirectoryMonitorManagerImpl::takeChanges(std::vector<FolderChange>& changes) {
    bool waiting = false;
    {
        std::lock_guard<std::mutex> hold(bufferLock_);
        waiting = !pending_.empty();
        pending_.insert(pending_.end(), std::make_move_iterator(changes.begin()),
                        std::make_move_iterator(changes.end()));
    }
    // Not queued (no host, runtime stopped): the changes wait for the next delivery.
    const data::Variant deliver(0);
    add_runlater(this, &deliver);
    return waiting;
}

RESULT DirectoryMonitorManagerImpl::onRunLater(const std::list<data::Variant>& items) {
    if (!running_) return RESULT_OK;
    const bool asked = std::any_of(items.begin(), items.end(), [](const data::Variant& item) {
        return item.type() == type::TYPE_INT32 && item.toInt32() == 0;
    });
    if (!asked) return RESULT_OK;
    std::vector<FolderChange> changes;
    {
        std::lock_guard<std::mutex> hold(bufferLock_);
        changes.swap(pending_);
    }
    for (const FolderChange& change : changes) deliver(change);
    return RESULT_OK;
}

// Changes of folders that left the table are dropped; a monitor released by an earlier call
// of the same delivery is skipped.
void DirectoryMonitorManagerImpl::deliver(const FolderChange& change) {
    const std::wstring folder = wide(change.root);
    std::vector<ComponentWeakHandle> wanting;
    {
        std::lock_guard<std::mutex> hold(folderLock_);
        auto entry = watchTable_.find(folder);
        if (entry == watchTable_.end()) return;
        wanting = monitorsOf(entry->second);
    }
    const std::wstring name = wide(change.name);
    for (ComponentWeakHandle& held : wanting) {
        auto* monitor = dynamic_cast<IMonitor*>(held.get());
        if (monitor == nullptr) continue;
        switch (change.kind) {
            case FolderChange::Added:
                monitor->onFileAdded(folder, name);
                break;
            case FolderChange::Removed:
                monitor->onFileRemoved(folder, name);
                break;
            case FolderChange::Modified:
                monitor->onFileModified(folder, name);
                break;
            case FolderChange::Renamed:
                monitor->onFileRenamed(folder, name, wide(change.newName));
                break;
            case FolderChange::Stopped:
                monitor->onMonitorStopped();
                break;
            case FolderChange::Started:
                monitor->onMonitorStarted();
                break;
        }
    }
}

}  // namespace kiv::fileservice
