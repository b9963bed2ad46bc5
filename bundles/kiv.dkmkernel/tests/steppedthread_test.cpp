// The stepped thread and the simulated device's step, driven by a waiter the test controls:
// no step waits on the clock.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "iodoubles.h"
#include "kerneltesting.h"
#include "kiv.dkmkernel/device/simulatedeviceimpl.h"
#include "kiv.dkmkernel/device/steppedthread.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/io/iovariable.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv/data/record.h"

namespace {

namespace io = kiv::dkmkernel::io;
namespace k = kiv::dkmkernel;

// Returns at once from the first `free` waits and records what each asked for; the next wait
// lasts until the thread is stopped.
class HandWaiter : public k::StepWaiter {
public:
    explicit HandWaiter(int free) : free_(free) {}

    void wait(std::unique_lock<std::mutex>& lock, std::condition_variable& wake, int ms,
              const std::function<bool()>& stopping) override {
        // The request is recorded and announced before the wait can block, so a test in
        // waitForWaits(n) sees the nth wait even when that wait ends only by a stop.
        int count = 0;
        {
            std::lock_guard<std::mutex> hold(mutex_);
            asked_.push_back(ms);
            count = static_cast<int>(asked_.size());
        }
        seen_.notify_all();
        // With free_ at 2, counts 1 and 2 return at once and count 3 blocks. Blocking on the
        // caller's own lock and condition variable lets the caller's stop end it; mutex_ is
        // already released here, so the test can still call asked().
        if (count > free_) wake.wait(lock, stopping);
    }
    bool waitForWaits(std::size_t n) {
        std::unique_lock<std::mutex> hold(mutex_);
        // The limit turns a thread that never gets this far into a failed assertion instead of a
        // hung test.
        return seen_.wait_for(hold, std::chrono::seconds(10), [&] { return asked_.size() >= n; });
    }
    std::vector<int> asked() {
        std::lock_guard<std::mutex> hold(mutex_);
        return asked_;
    }
    // Clearing asked_ also restarts the count compared with free_, so reset(0) makes the very next
    // wait block.
    void reset(int free) {
        std::lock_guard<std::mutex> hold(mutex_);
        asked_.clear();
        free_ = free;
    }

private:
    std::mutex mutex_;
    std::condition_variable seen_;
    std::vector<int> asked_;
    int free_;
};

TEST(SteppedThread, StepsCountFromOneEachStartAndStopEndsTheWait) {
    HandWaiter waiter(2);
    k::SteppedThread thread(waiter);
    std::mutex mutex;
    std::vector<int> steps;
    const auto step = [&](int n) {
        std::lock_guard<std::mutex> hold(mutex);
        steps.push_back(n);
    };
    ASSERT_TRUE(thread.start(200, step));
    EXPECT_FALSE(thread.start(200, step));  // already runs
    // Each step runs before its wait, so the third recorded wait means steps 1 to 3 are done. That
    // wait blocks, so no fourth step can slip in and the exact lists below hold.
    ASSERT_TRUE(waiter.waitForWaits(3));
    thread.stop();  // returns although the third wait has no time limit
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(waiter.asked(), (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));

    // No free wait: the new run blocks after one step, which must be numbered 1 again and ask for
    // the new 50 ms.
    waiter.reset(0);
    steps.clear();
    ASSERT_TRUE(thread.start(50, step));
    ASSERT_TRUE(waiter.waitForWaits(1));
    thread.stop();
    EXPECT_EQ(steps, (std::vector<int>{1}));
    EXPECT_EQ(waiter.asked(), (std::vector<int>{50}));
}

TEST(SteppedThread, StopWithoutAStartAndTwiceIsHarmless) {
    k::SteppedThread thread;
    thread.stop();
    thread.stop();
    EXPECT_FALSE(thread.isRunning());
}

TEST(SimulateDeviceStep, OneSamplePerStepEvery200Milliseconds) {
    kivtest::addKernelBundleFolders();
    kivtest::ManualClock clock;
    kivtest::RecordingOwner owner;
    io::IoControl control(&owner, clock, io::IoControl::Driving::Manual);
    HandWaiter waiter(2);
    // Declared after the waiter it refers to, so it is destroyed first.
    auto device = std::make_unique<k::SimulateDeviceImpl>(waiter);
    io::IVariable* v = control.createVariable(nullptr, 0, "a", k::kValueDouble, device.get(), 50,
                                              true, true, 8, 1, 0, 100, 0, 1000);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(device->addVariable(v->reader(), kiv::data::Record("device")), kiv::RESULT_OK);
    ASSERT_TRUE(control.start());
    device->open();
    device->start(device.get());
    ASSERT_TRUE(waiter.waitForWaits(3));
    device->stop();
    EXPECT_EQ(waiter.asked(), (std::vector<int>{200, 200, 200}));
    std::vector<double> values;  // the device has stopped pushing
    // The cast is unchecked and relies on kValueDouble above. The control is driven by hand and no
    // read cycle runs here, so all three samples are still pending.
    for (const auto& sample : static_cast<io::Variable<double>*>(v)->readChannel().pending()) {
        values.push_back(sample.value);
    }
    ASSERT_EQ(values.size(), 3u);
    // The only variable has position 0, so the angle is the step in degrees: step 1 gives (sin 1°
    // + 1) * 50 * 10, about 508.73.
    for (int step = 1; step <= 3; ++step) {
        // Device range [0, 100] scaled to [0, 1000].
        const double expected = (std::sin(step * 3.14159265 / 180) + 1) * 50 * 10;
        EXPECT_NEAR(values[step - 1], expected, 1e-6) << step;
    }
    device->close();
    control.stop();
}

}  // namespace
