#pragma once
// Removable block devices on Linux: arrivals and removals from udev, the process's mount table,
// and the removable test (the device's disk has "removable" 1 or sits on the USB bus). Only
// partitions, or whole disks that carry a file system, count.

#include <memory>
#include <string>
#include <vector>

namespace kiv::utility::platform {

struct DeviceNumber {
    unsigned major = 0;
    unsigned minor = 0;
    bool operator<(const DeviceNumber& o) const {
        return major != o.major ? major < o.major : minor < o.minor;
    }
    bool operator==(const DeviceNumber& o) const { return major == o.major && minor == o.minor; }
};

struct BlockEvent {
    bool arrived = false;  // else removed
    DeviceNumber device;
    std::string node;  // "/dev/sdb1"
};

// Block events, read when the descriptor is readable.
class BlockEventSource {
public:
    virtual ~BlockEventSource() = default;
    virtual int descriptor() const = 0;
    // The next event that counts; false when none is waiting.
    virtual bool next(BlockEvent& event) = 0;
};

// Mount paths by device; the change descriptor reports the change events when the table
// changed (POLLPRI for the process's mount table).
class MountTable {
public:
    virtual ~MountTable() = default;
    virtual int changeDescriptor() const = 0;
    virtual short changeEvents() const = 0;
    // The mount path of the device, empty when it is not mounted.
    virtual std::string mountPathOf(const DeviceNumber& device) = 0;
};

// The udev monitor on subsystem "block"; null when udev cannot be reached.
std::unique_ptr<BlockEventSource> openBlockEvents();
// /proc/self/mountinfo; null when it cannot be opened.
std::unique_ptr<MountTable> openProcessMounts();

// The first mount path of the device in mountinfo text (octal escapes decoded); empty when
// none.
std::string mountPathIn(const std::string& mountinfo, const DeviceNumber& device);

struct MountedVolume {
    std::string mountPath;
    DeviceNumber device;
};
// The volumes mounted now, with their device numbers (those on block devices only).
std::vector<MountedVolume> mountedVolumes();
// Whether the device (a partition or a disk) lies on a removable or USB disk.
bool isRemovableDevice(const DeviceNumber& device);
// The last mount path in byte order among the removable volumes; empty when there is none.
std::string lastRemovableMount(const std::vector<MountedVolume>& volumes,
                               bool (*removable)(const DeviceNumber&));

}  // namespace kiv::utility::platform
