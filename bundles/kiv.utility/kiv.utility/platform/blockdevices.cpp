#include "kiv.utility/platform/blockdevices.h"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QStorageInfo>
#include <cstring>
#include <sstream>

namespace kiv::utility::platform {

namespace {

bool hasValue(const char* text, const char* expected) {
    return text != nullptr && std::strcmp(text, expected) == 0;
}

// The disk of a partition, or the device itself when it is a disk.
udev_device* diskOf(udev_device* device) {
    if (hasValue(udev_device_get_devtype(device), "partition")) {
        return udev_device_get_parent_with_subsystem_devtype(device, "block", "disk");
    }
    return device;
}

bool onRemovableDisk(udev_device* device) {
    udev_device* disk = diskOf(device);
    if (disk == nullptr) return false;
    return hasValue(udev_device_get_sysattr_value(disk, "removable"), "1") ||
           hasValue(udev_device_get_property_value(device, "ID_BUS"), "usb") ||
           hasValue(udev_device_get_property_value(disk, "ID_BUS"), "usb");
}

bool counts(udev_device* device) {
    const bool partition = hasValue(udev_device_get_devtype(device), "partition");
    const bool fileSystem = udev_device_get_property_value(device, "ID_FS_TYPE") != nullptr;
    return (partition || fileSystem) && onRemovableDisk(device);
}

class UdevBlockEvents : public BlockEventSource {
public:
    UdevBlockEvents() : udev_(udev_new()) {
        if (udev_ == nullptr) return;
        monitor_ = udev_monitor_new_from_netlink(udev_, "udev");
        if (monitor_ == nullptr) return;
        if (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "block", nullptr) < 0 ||
            udev_monitor_enable_receiving(monitor_) < 0) {
            udev_monitor_unref(monitor_);
            monitor_ = nullptr;
        }
    }
    ~UdevBlockEvents() override {
        if (monitor_ != nullptr) udev_monitor_unref(monitor_);
        if (udev_ != nullptr) udev_unref(udev_);
    }
    bool valid() const { return monitor_ != nullptr; }

    int descriptor() const override { return udev_monitor_get_fd(monitor_); }

    bool next(BlockEvent& event) override {
        while (udev_device* device = udev_monitor_receive_device(monitor_)) {
            const bool found = convert(device, event);
            udev_device_unref(device);
            if (found) return true;
        }
        return false;
    }

private:
    static bool convert(udev_device* device, BlockEvent& event) {
        const char* action = udev_device_get_action(device);
        const char* node = udev_device_get_devnode(device);
        const dev_t number = udev_device_get_devnum(device);
        event.device = DeviceNumber{major(number), minor(number)};
        event.node = node != nullptr ? node : "";
        if (hasValue(action, "remove")) {
            event.arrived = false;  // known by its arrival only
            return true;
        }
        if (hasValue(action, "add")) {
            event.arrived = true;
            return counts(device);
        }
        if (hasValue(action, "change")) {
            // A card reader's media: a file system appears on, or goes from, its disk.
            event.arrived = udev_device_get_property_value(device, "ID_FS_TYPE") != nullptr;
            return !event.arrived || counts(device);
        }
        return false;
    }

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
};

std::string readAll(int descriptor) {
    std::string text;
    if (lseek(descriptor, 0, SEEK_SET) < 0) return text;
    char buffer[8192];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

class ProcessMounts : public MountTable {
public:
    ProcessMounts() : descriptor_(open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC)) {}
    ~ProcessMounts() override {
        if (descriptor_ >= 0) close(descriptor_);
    }
    bool valid() const { return descriptor_ >= 0; }
    int changeDescriptor() const override { return descriptor_; }
    short changeEvents() const override { return POLLPRI; }
    std::string mountPathOf(const DeviceNumber& device) override {
        // Reading the whole table also clears the pending change report.
        return mountPathIn(readAll(descriptor_), device);
    }

private:
    int descriptor_;
};

bool isOctal(char c) {
    return c >= '0' && c <= '7';
}

// "\040" and the like back to their bytes.
std::string unescaped(const std::string& field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctal(field[i + 1]) &&
            isOctal(field[i + 2]) && isOctal(field[i + 3])) {
            const int value =
                (field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0');
            out.push_back(static_cast<char>(value));
            i += 3;
        } else {
            out.push_back(field[i]);
        }
    }
    return out;
}

}  // namespace

std::unique_ptr<BlockEventSource> openBlockEvents() {
    auto source = std::make_unique<UdevBlockEvents>();
    if (!source->valid()) return nullptr;
    return source;
}

std::unique_ptr<MountTable> openProcessMounts() {
    auto table = std::make_unique<ProcessMounts>();
    if (!table->valid()) return nullptr;
    return table;
}

std::string mountPathIn(const std::string& mountinfo, const DeviceNumber& device) {
    // Fields: mount id, parent id, major:minor, root, mount point, ...
    std::istringstream lines(mountinfo);
    std::string line;
    const std::string wanted = std::to_string(device.major) + ":" + std::to_string(device.minor);
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string id, parent, number, root, mountPoint;
        if (!(fields >> id >> parent >> number >> root >> mountPoint)) continue;
        if (number == wanted) return unescaped(mountPoint);
    }
    return std::string();
}

std::vector<MountedVolume> mountedVolumes() {
    std::vector<MountedVolume> volumes;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QByteArray device = storage.device();
        struct stat info {};
        if (!device.startsWith("/dev/") || stat(device.constData(), &info) != 0 ||
            !S_ISBLK(info.st_mode)) {
            continue;
        }
        volumes.push_back(MountedVolume{storage.rootPath().toStdString(),
                                        DeviceNumber{major(info.st_rdev), minor(info.st_rdev)}});
    }
    return volumes;
}

bool isRemovableDevice(const DeviceNumber& device) {
    udev* context = udev_new();
    if (context == nullptr) return false;
    bool removable = false;
    // Found through /sys/dev/block/<major:minor>.
    if (udev_device* found =
            udev_device_new_from_devnum(context, 'b', makedev(device.major, device.minor))) {
        removable = onRemovableDisk(found);
        udev_device_unref(found);
    }
    udev_unref(context);
    return removable;
}

std::string lastRemovableMount(const std::vector<MountedVolume>& volumes,
                               bool (*removable)(const DeviceNumber&)) {
    std::string last;
    for (const MountedVolume& volume : volumes) {
        if (volume.mountPath > last && removable(volume.device)) last = volume.mountPath;
    }
    return last;
}

}  // namespace kiv::utility::platform
