#include "kiv.utility/platform/drivewatcher.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kiv::utility::platform {

DriveWatcher::DriveWatcher(std::unique_ptr<BlockEventSource> source,
                           std::unique_ptr<MountTable> mounts, Notice notice,
                           std::chrono::milliseconds mountWait)
    : source_(std::move(source)),
      mounts_(std::move(mounts)),
      notice_(std::move(notice)),
      mountWait_(mountWait),
      stop_(eventfd(0, EFD_CLOEXEC)) {
    if (source_ != nullptr && stop_ >= 0) thread_ = std::thread(&DriveWatcher::run, this);
}

DriveWatcher::~DriveWatcher() {
    if (stop_ >= 0) {
        const uint64_t one = 1;
        (void)!write(stop_, &one, sizeof one);
    }
    if (thread_.joinable()) thread_.join();
    if (stop_ >= 0) close(stop_);
}

void DriveWatcher::run() {
    while (!stopping_) {
        pollfd watched[2] = {{source_->descriptor(), POLLIN, 0}, {stop_, POLLIN, 0}};
        const int ready = poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || watched[1].revents != 0) return;
        if (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
        BlockEvent event;
        while (!stopping_ && source_->next(event)) handle(event);
    }
}

void DriveWatcher::handle(const BlockEvent& event) {
    if (event.arrived) {
        if (arrived_.count(event.device) != 0) return;
        const std::string drive = driveText(event);
        if (stopping_) return;
        arrived_[event.device] = drive;
        notice_(1, drive);
        return;
    }
    auto found = arrived_.find(event.device);
    if (found == arrived_.end()) return;
    const std::string drive = found->second;
    arrived_.erase(found);
    notice_(0, drive);
}

std::string DriveWatcher::driveText(const BlockEvent& event) {
    if (mounts_ == nullptr) return event.node;
    const auto deadline = std::chrono::steady_clock::now() + mountWait_;
    for (;;) {
        const std::string path = mounts_->mountPathOf(event.device);
        if (!path.empty()) return path;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return event.node;
        pollfd watched[2] = {{mounts_->changeDescriptor(), mounts_->changeEvents(), 0},
                             {stop_, POLLIN, 0}};
        const int ready = poll(watched, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR) return event.node;
        if (watched[1].revents != 0) {
            stopping_ = true;
            return event.node;
        }
    }
}

}  // namespace kiv::utility::platform
