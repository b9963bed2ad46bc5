// The removable-drive notice: the watcher thread fed by hand through its event source and
// mount table, the component's signal per notice, and the removable drive among mounted ones.

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "kiv.utility/platform/blockdevices.h"
#include "kiv.utility/platform/drivewatcher.h"
#include "kiv/capi/kiv_c.h"
#include "kivtest/runlaterhost.h"
#include "utility_testsupport.h"

namespace {

using kiv::utility::platform::BlockEvent;
using kiv::utility::platform::DeviceNumber;
using kiv::utility::platform::DriveWatcher;
using kivtest::call;
using namespace std::chrono_literals;

// An eventfd write must be exactly eight bytes, which are added to its counter, and any nonzero
// counter makes the descriptor readable. ASSERT_EQ returns from the enclosing function, so the
// helper must stay void, and a failure here does not stop the caller.
void signalDescriptor(int descriptor) {
    const uint64_t one = 1;
    ASSERT_EQ(write(descriptor, &one, sizeof one), static_cast<ssize_t>(sizeof one));
}

// Reading an eventfd resets its counter to zero, so one read clears however many signals were
// written. When nothing is pending the read fails at once and that result is dropped on purpose.
void drainDescriptor(int descriptor) {
    uint64_t count = 0;
    (void)!read(descriptor, &count, sizeof count);
}

// Events pushed by the test; readable while any is queued.
class HandFedEvents : public kiv::utility::platform::BlockEventSource {
public:
    // EFD_NONBLOCK matters because next() drains even when nothing was signalled. A blocking read
    // there would hang while holding lock_, and push() could then not get in.
    HandFedEvents() : ready_(eventfd(0, EFD_NONBLOCK)) {}
    ~HandFedEvents() override { close(ready_); }
    int descriptor() const override { return ready_; }
    // Hands out one event per call and drains only once the queue is empty, so the descriptor
    // stays readable while events remain. Check and drain share the lock with push(); otherwise an
    // event pushed between them would lose its wake-up.
    bool next(BlockEvent& event) override {
        std::lock_guard<std::mutex> hold(lock_);
        if (queue_.empty()) {
            drainDescriptor(ready_);
            return false;
        }
        event = queue_.front();
        queue_.pop_front();
        return true;
    }
    void push(bool arrived, DeviceNumber device, const std::string& node) {
        std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(BlockEvent{arrived, device, node});
        signalDescriptor(ready_);
    }

private:
    int ready_;
    std::mutex lock_;
    std::deque<BlockEvent> queue_;
};

class HandFedMounts : public kiv::utility::platform::MountTable {
public:
    HandFedMounts() : changed_(eventfd(0, EFD_NONBLOCK)) {}
    ~HandFedMounts() override { close(changed_); }
    int changeDescriptor() const override { return changed_; }
    short changeEvents() const override { return POLLIN; }
    // Drains before looking up. In the other order a mount made between the two steps would lose
    // its signal, while here it costs at most one extra wake-up. An empty string means the device
    // is not mounted.
    std::string mountPathOf(const DeviceNumber& device) override {
        drainDescriptor(changed_);
        std::lock_guard<std::mutex> hold(lock_);
        auto found = paths_.find(device);
        return found != paths_.end() ? found->second : std::string();
    }
    // The path is stored before the signal is sent, so a thread woken by the descriptor finds it.
    void mount(DeviceNumber device, const std::string& path) {
        std::lock_guard<std::mutex> hold(lock_);
        paths_[device] = path;
        signalDescriptor(changed_);
    }

private:
    int changed_;
    std::mutex lock_;
    std::map<DeviceNumber, std::string> paths_;
};

// The equality operator lets EXPECT_EQ compare whole vectors of notices. In the tests below,
// status 1 stands for an arrival and 0 for a removal.
struct Told {
    int status;
    std::string drive;
    bool operator==(const Told& o) const { return status == o.status && drive == o.drive; }
};

// The notices a watcher tells, kept for the test thread.
class NoticeLog {
public:
    // The returned function keeps a pointer to this log, so the log must outlive the watcher. The
    // tests declare the log first, which destroys it last.
    DriveWatcher::Notice sink() {
        return [this](int status, const std::string& drive) {
            std::lock_guard<std::mutex> hold(lock_);
            told_.push_back(Told{status, drive});
            arrived_.notify_all();
        };
    }
    // Returns a copy of all notices told so far: fewer than count if the limit runs out, more if
    // others came in meanwhile. A limit of 0ms simply takes a snapshot.
    std::vector<Told> waitFor(std::size_t count, std::chrono::milliseconds limit = 5s) {
        std::unique_lock<std::mutex> hold(lock_);
        arrived_.wait_for(hold, limit, [&] { return told_.size() >= count; });
        return told_;
    }

private:
    std::mutex lock_;
    std::condition_variable arrived_;
    std::vector<Told> told_;
};

constexpr DeviceNumber kStick{8, 17};
constexpr DeviceNumber kCard{8, 33};

TEST(DriveWatcher, TellsEachArrivalAndRemovalOnceInOrder) {
    auto events = std::make_unique<HandFedEvents>();
    auto mounts = std::make_unique<HandFedMounts>();
    // The raw pointer has to be taken before the move below, which leaves the unique_ptr empty.
    HandFedEvents* feed = events.get();
    mounts->mount(kStick, "/media/user/STICK");
    NoticeLog log;
    // The card has no mount, so its arrival is told only after this 50 ms limit, and the events
    // queued behind it must still keep their order.
    DriveWatcher watcher(std::move(events), std::move(mounts), log.sink(), 50ms);
    ASSERT_TRUE(watcher.running());
    feed->push(true, kStick, "/dev/sdb1");
    feed->push(true, kStick, "/dev/sdb1");                // told already
    feed->push(true, kCard, "/dev/sdc1");                 // never mounted: its node
    feed->push(false, DeviceNumber{8, 99}, "/dev/sdz1");  // never told: nothing
    feed->push(false, kStick, "/dev/sdb1");
    feed->push(false, kCard, "/dev/sdc1");
    // The stick's removal event carries only /dev/sdb1, yet the expected notice repeats the path
    // told at its arrival.
    const std::vector<Told> expected = {
        {1, "/media/user/STICK"}, {1, "/dev/sdc1"}, {0, "/media/user/STICK"}, {0, "/dev/sdc1"}};
    EXPECT_EQ(log.waitFor(4), expected);
    std::this_thread::sleep_for(50ms);
    // Asking for a fifth notice with no wait shows whether the duplicate arrival or the unknown
    // device added one after the first four.
    EXPECT_EQ(log.waitFor(5, 0ms).size(), 4u);
}

TEST(DriveWatcher, WaitsForAnAutomountUpToItsLimit) {
    auto events = std::make_unique<HandFedEvents>();
    auto mounts = std::make_unique<HandFedMounts>();
    HandFedEvents* feed = events.get();
    HandFedMounts* table = mounts.get();
    NoticeLog log;
    DriveWatcher watcher(std::move(events), std::move(mounts), log.sink(), 3000ms);
    const auto start = std::chrono::steady_clock::now();
    feed->push(true, kStick, "/dev/sdb1");
    std::this_thread::sleep_for(100ms);
    table->mount(kStick, "/media/user/LATE");
    EXPECT_EQ(log.waitFor(1), (std::vector<Told>{{1, "/media/user/LATE"}}));
    // The mount comes about 100 ms in and the limit is 3000 ms, so finishing under 2000 ms shows
    // that the wait ends with the mount and not with the limit.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
}

TEST(DriveWatcher, TellsTheNodeWhenNoMountComesInTime) {
    auto events = std::make_unique<HandFedEvents>();
    HandFedEvents* feed = events.get();
    NoticeLog log;
    DriveWatcher watcher(std::move(events), std::make_unique<HandFedMounts>(), log.sink(), 200ms);
    const auto start = std::chrono::steady_clock::now();
    feed->push(true, kCard, "/dev/sdc1");
    EXPECT_EQ(log.waitFor(1), (std::vector<Told>{{1, "/dev/sdc1"}}));
    // The bound sits 10 ms below the 200 ms limit. Falling back to the node any earlier would miss
    // a slow automount.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 190ms);
}

TEST(DriveWatcher, EndingItJoinsTheThreadAlsoDuringTheMountWait) {
    auto events = std::make_unique<HandFedEvents>();
    HandFedEvents* feed = events.get();
    NoticeLog log;
    auto watcher = std::make_unique<DriveWatcher>(
        std::move(events), std::make_unique<HandFedMounts>(), log.sink(), DriveWatcher::kMountWait);
    feed->push(true, kCard, "/dev/sdc1");
    // Gives the watcher thread time to take the event and enter its mount wait, the state in which
    // it is to be ended.
    std::this_thread::sleep_for(50ms);
    const auto start = std::chrono::steady_clock::now();
    watcher.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms);
    // An arrival still waiting for its mount is dropped when the watcher ends, not told by its
    // node.
    EXPECT_TRUE(log.waitFor(1, 0ms).empty());
}

TEST(RemovableDrives, TheLastRemovableMountPathInByteOrderWins) {
    using kiv::utility::platform::MountedVolume;
    // The order is mixed on purpose: /media/u/C must win although /media/u/A comes last in the
    // list, and /mnt/zz sorts after both but has major 259, which the predicate below rejects.
    const std::vector<MountedVolume> volumes = {{"/media/u/B", {8, 17}},
                                                {"/", {259, 2}},
                                                {"/mnt/zz", {259, 3}},
                                                {"/media/u/C", {8, 33}},
                                                {"/media/u/A", {8, 49}}};
    const auto onSd = [](const DeviceNumber& device) { return device.major == 8; };
    // The unary plus turns the captureless lambda into a plain function pointer.
    EXPECT_EQ(kiv::utility::platform::lastRemovableMount(volumes, +onSd), "/media/u/C");
    const auto none = [](const DeviceNumber&) { return false; };
    EXPECT_EQ(kiv::utility::platform::lastRemovableMount(volumes, +none), "");
}

TEST(RemovableDrives, MountPathsAreFoundInMountinfoWithEscapesDecoded) {
    const std::string mountinfo =
        "22 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw\n"
        "97 22 8:17 / /media/user/MY\\040STICK rw,nosuid shared:50 - vfat /dev/sdb1 rw\n"
        "98 22 8:33 / /media/user/CARD rw shared:51 - exfat /dev/sdc1 rw\n";
    using kiv::utility::platform::mountPathIn;
    // The third field of a mountinfo line is major:minor and the fifth the mount point, where the
    // kernel writes a space as the octal escape \040.
    EXPECT_EQ(mountPathIn(mountinfo, kStick), "/media/user/MY STICK");
    EXPECT_EQ(mountPathIn(mountinfo, kCard), "/media/user/CARD");
    EXPECT_EQ(mountPathIn(mountinfo, DeviceNumber{8, 1}), "");
}

class UsbUtil : public utilitytest::UtilityBundleTest {};

TEST_F(UsbUtil, EachNoticeBecomesOneSignalOnTheRunLaterThreadInOrder) {
    kivtest::RunLaterHost host;
    kiv::IComponent* usb = make("kiv.utility.UsbUtil");
    utilitytest::SignalListener listener;
    ASSERT_TRUE(listener.listenToHotPlug(usb));
    // The three notices carry status 0, 1, 0 and drives A, B, C, so a swapped or merged pair shows
    // up in the checks below.
    for (int i = 0; i < 3; ++i) {
        kiv::data::Record notice;
        notice.setValueByName("status", i % 2, true);
        notice.setValueByName("drive", std::string("/media/u/") + char('A' + i), true);
        ASSERT_EQ(call(usb, "notifyHotPlug", notice), kiv::RESULT_OK);
    }
    EXPECT_TRUE(listener.hotPlugs.empty());  // nothing before the queue is served
    ASSERT_TRUE(host.serveUntil([&] { return listener.hotPlugs.size() == 3; }));
    EXPECT_EQ(listener.hotPlugs[0].status, 0);
    EXPECT_EQ(listener.hotPlugs[1].status, 1);
    EXPECT_EQ(listener.hotPlugs[2].drive, "/media/u/C");
}

TEST_F(UsbUtil, TheRemovableDriveAnswerUsesSlashes) {
    kiv::IComponent* usb = make("kiv.utility.UsbUtil");
    // The string is both input and output. It starts with a backslash so that an answer left
    // unwritten fails the test.
    std::wstring drive = L"E:\\";
    EXPECT_EQ(call(usb, "removableDrive", drive), kiv::RESULT_OK);
    EXPECT_EQ(drive.find(L'\\'), std::wstring::npos);
    EXPECT_FALSE(drive.empty());
}

}  // namespace
