#include "kiv/support/spinningmutex.h"

namespace kiv {

namespace {

constexpr int kSpinsBeforeSleep = 100;

}  // namespace

void SpinningMutex::wait() {
    for (int spins = 0; spins < kSpinsBeforeSleep; ++spins) {
        pauseInSpin();
        if (mutex_.try_lock()) return;
    }
    mutex_.lock();
}

}  // namespace kiv
