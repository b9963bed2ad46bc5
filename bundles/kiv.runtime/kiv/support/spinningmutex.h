#pragma once
// A mutex for short sections that several threads take at once, and the pause of a wait loop.

#include <atomic>
#include <mutex>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "kivcommon/api.h"

namespace kiv {

// Tells the core that this is a wait loop: it lets the other hyperthread run and does not
// flood the memory bus while the lock's owner finishes.
inline void pauseInSpin() {
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
    __asm__ __volatile__("yield");
#else
    std::atomic_signal_fence(std::memory_order_seq_cst);
#endif
}

// A non-re-entrant mutex whose waiter spins a while before it sleeps: a section of a few dozen
// instructions ends sooner than a sleep and a wake-up take. Use it with std::lock_guard.
class KIV_API SpinningMutex {
public:
    void lock() {
        if (!mutex_.try_lock()) wait();
    }
    void unlock() { mutex_.unlock(); }

private:
    void wait();

    std::mutex mutex_;
};

}  // namespace kiv
