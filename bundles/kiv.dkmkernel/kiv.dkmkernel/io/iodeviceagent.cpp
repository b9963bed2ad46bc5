/*
 * Maps a device's own time stamps onto the control's elapsed time and tracks whether its writes
 * are failing, to limit reports and log lines.
 */
#include "kiv.dkmkernel/io/iodeviceagent.h"

#include "kiv.dkmkernel/io/iochannel.h"
#include "kiv.dkmkernel/io/iocontrol.h"
#include "kiv.dkmkernel/kernelids.h"
#include "kiv.dkmkernel/kernellog.h"

namespace kiv::dkmkernel::io {

namespace {
constexpr const char* kAgentUnit = "IoDeviceAgent";
}

void IoDeviceAgent::restart() {
    offsetKnown_ = false;
    lastTime_ = 0;
}

bool IoDeviceAgent::normalizeFirstOrUntimed(int64_t& time) {
    if (!offsetKnown_ && time != NO_TIME) {
        // The first stamped sample fixes the offset: stamp 400 at elapsed 1000 gives 600, so a
        // later 450 becomes 1050. Untimed samples leave it unset.
        offset_ = control_.elapsedMs() - time;
        offsetKnown_ = true;
    }
    time = time == NO_TIME ? control_.cycleTime() : time + offset_;
    return keep(time);
}

void IoDeviceAgent::logBack(int64_t t) const {
    logKernel(kIoChannel, 1, kAgentUnit, __LINE__,
              std::to_wstring(lastTime_) + L" > " + std::to_wstring(t) + L" , offset = " +
                  std::to_wstring(offset_));
}

bool IoDeviceAgent::noteWriteFailure(int64_t now) {
    failing_ = true;
    // Failures inside the interval still set the failing mark but are not logged.
    if (failureLogged_ && now - lastFailureLog_ < kFailureLogInterval) return false;
    failureLogged_ = true;
    lastFailureLog_ = now;
    return true;
}

bool IoDeviceAgent::noteWriteSuccess() {
    const bool was = failing_;
    failing_ = false;
    return was;
}

}  // namespace kiv::dkmkernel::io
