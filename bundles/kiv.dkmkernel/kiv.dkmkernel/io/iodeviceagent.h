#pragma once
// The I/O control's agent of one device: puts the device's read samples on the control's time
// base (milliseconds since its start) and keeps the device's write-failure state.

#include <cstdint>
#include <limits>

#include "kiv.dkmkernel/io/iochannel.h"

namespace kiv::dkmkernel {

class IDevice;

namespace io {

class IoControl;

class IoDeviceAgent {
public:
    // Failure records of one device are at least this far apart (steady ms).
    static constexpr int64_t kFailureLogInterval = 60000;

    IoDeviceAgent(IDevice* device, IoControl& control) : device_(device), control_(control) {}

    IDevice* device() const { return device_; }
    // A new start: the next timed sample fixes the offset again.
    void restart();
    // Rewrites `time` (the device's own, or NO_TIME) onto the control's time base; true when
    // it is not negative. A time going back is logged and kept.
    bool normalizeTime(int64_t& time) {
        if (time == NO_TIME || !offsetKnown_) return normalizeFirstOrUntimed(time);
        return keep(time += offset_);
    }

    // A failed write at `now`; true when it is to be logged.
    bool noteWriteFailure(int64_t now);
    // A successful write; true when the device was failing until now.
    bool noteWriteSuccess();
    bool isFailing() const { return failing_; }
    // The next failure is logged at once.
    void resetFailureLog() { failureLogged_ = false; }

private:
    // normalizeTime for a sample without a time, or the first timed one after a start.
    bool normalizeFirstOrUntimed(int64_t& time);
    // Notes `t` as the last time (logging one that goes back).
    bool keep(int64_t t) {
        if (t < lastTime_) logBack(t);
        lastTime_ = t;
        return t >= 0;
    }
    void logBack(int64_t t) const;

    IDevice* device_;
    IoControl& control_;
    int64_t offset_ = 0;
    bool offsetKnown_ = false;
    int64_t lastTime_ = std::numeric_limits<int64_t>::min();
    bool failing_ = false;
    bool failureLogged_ = false;
    int64_t lastFailureLog_ = 0;
};

}  // namespace io
}  // namespace kiv::dkmkernel
