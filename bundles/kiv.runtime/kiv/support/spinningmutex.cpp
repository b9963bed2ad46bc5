#include "kiv/support/spinningmutex.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace kiv {

namespace {

constexpr int kSpinsBeforeSleep = 100;

}  // namespace

void SpinningMutex::wait() {
    for (int spins = 0; spins < kSpinsBeforeSleep; ++spins) {
#if defined(__x86_64__) || defined(__i386__)
        _mm_pause();
#endif
        if (mutex_.try_lock()) return;
    }
    mutex_.lock();
}

}  // namespace kiv
