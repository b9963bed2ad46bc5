#pragma once
// The thread that turns block events into drive notices: an arrival is told with the device's
// mount path, waiting for an automount up to a limit (else with the device node); a removal is
// told with the text its arrival was told with. A stop eventfd ends the thread at once.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "kiv.utility/platform/blockdevices.h"

namespace kiv::utility::platform {

class DriveWatcher {
public:
    // status 1: arrived, 0: removed.
    using Notice = std::function<void(int status, const std::string& drive)>;
    static constexpr std::chrono::milliseconds kMountWait{5000};

    // Starts the thread unless the source is null.
    DriveWatcher(std::unique_ptr<BlockEventSource> source, std::unique_ptr<MountTable> mounts,
                 Notice notice, std::chrono::milliseconds mountWait = kMountWait);
    // Signals the stop descriptor and joins the thread.
    ~DriveWatcher();
    DriveWatcher(const DriveWatcher&) = delete;
    DriveWatcher& operator=(const DriveWatcher&) = delete;

    bool running() const { return thread_.joinable(); }

private:
    void run();
    void handle(const BlockEvent& event);
    // The mount path once the device is mounted, else the node when the wait ends.
    std::string driveText(const BlockEvent& event);

    std::unique_ptr<BlockEventSource> source_;
    std::unique_ptr<MountTable> mounts_;
    Notice notice_;
    std::chrono::milliseconds mountWait_;
    std::map<DeviceNumber, std::string> arrived_;  // told arrivals, by device
    int stop_ = -1;
    bool stopping_ = false;  // the watcher's thread only
    std::thread thread_;
};

}  // namespace kiv::utility::platform
