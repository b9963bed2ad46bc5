#pragma once
// "kiv.fileservice.DirectoryMonitorManager": holds the monitors in its slot "Monitors", keeps
// the table of the folders they want and has them watched by one worker thread. Changes found
// by the worker are buffered and reach the monitors on the manager's thread, through its
// run-later queue.

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "kiv.fileservice/interfaces.h"
#include "kiv.fileservice/platform/folderwatcher.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kiv/component/plugslots.h"
#include "kiv/kit/plugtable.h"

namespace kiv::fileservice {

class DirectoryMonitorManagerImpl : public kit::PlugsByTable<IDirectoryMonitorManager> {
public:
    static constexpr const char* kSlot = "Monitors";

    DirectoryMonitorManagerImpl();
    ~DirectoryMonitorManagerImpl() override;

    bool installMonitor(IComponent* monitor) override;
    bool uninstallMonitor(IComponent* monitor) override;
    RESULT stop() override;
    RESULT clear() override;
    RESULT restartMonitor(IComponent* monitor) override;

    // True while the worker runs.
    bool isReady() override;
    // Delivers the buffered changes.
    RESULT onRunLater(const std::list<data::Variant>& items) override;

private:
    // The monitors of one watched folder, in the order they asked for it.
    using FolderEntry = std::vector<IComponent*>;

    void addMonitorFolders(IMonitor* monitor);
    // `tell`: the monitor hears onMonitorStopped (never while it is being released).
    void removeMonitorFolders(IComponent* monitor, bool tell);
    // The live monitors of a folder with a hold on each.
    std::vector<ComponentWeakHandle> monitorsOf(const FolderEntry& entry) const;
    void clearFolders();
    // Hands the table's folders to the worker; under folderLock_.
    void watchTableChanged();
    // Worker thread; whether changes taken before still wait to be delivered.
    bool takeChanges(std::vector<platform::FolderChange>& changes);
    void deliver(const platform::FolderChange& change);

    PlugSlotM<IMonitor> monitors_;
    std::mutex folderLock_;
    std::map<std::wstring, FolderEntry> watchTable_;
    std::mutex bufferLock_;
    std::vector<platform::FolderChange> pending_;  // filled by the worker
    std::unique_ptr<platform::FolderWatcher> watcher_;
    std::atomic<bool> running_{false};
};

}  // namespace kiv::fileservice
