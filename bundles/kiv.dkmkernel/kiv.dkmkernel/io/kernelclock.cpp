/*
 * Implements the kernel's clock on the standard steady clock and the local date and time.
 */
#include "kiv.dkmkernel/io/kernelclock.h"

#include <chrono>

namespace kiv::dkmkernel {

namespace {

class SystemClock : public KernelClock {
public:
    int64_t steadyMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    DateTime wallNow() const override { return DateTime::current(); }
};

}  // namespace

KernelClock& KernelClock::system() {
    // Built on first use, which C++ makes thread-safe, and shared by all callers.
    static SystemClock clock;
    return clock;
}

}  // namespace kiv::dkmkernel
