#pragma once
// The clocks of the data kernel: a steady clock that schedules the cycles and counts time since
// a start, and the wall clock that only stamps samples and frames. Tests inject their own.

#include <cstdint>

#include "kiv/base/datetime.h"

namespace kiv::dkmkernel {

// Who runs the kernel's periodic work: its own threads, or the caller (tests drive the cycles,
// merge passes, work passes and delay ticks by hand on simulated time).
enum class Driving { Threads, Manual };

class KernelClock {
public:
    virtual ~KernelClock() = default;
    // Milliseconds of a monotonic clock; never goes back.
    virtual int64_t steadyMs() const = 0;
    // The local date and time.
    virtual DateTime wallNow() const = 0;

    // std::chrono::steady_clock and the local wall clock.
    static KernelClock& system();
};

}  // namespace kiv::dkmkernel
