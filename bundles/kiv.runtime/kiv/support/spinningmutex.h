#pragma once
// A mutex for short sections that several threads take at once.

#include <mutex>

#include "kivcommon/api.h"

namespace kiv {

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
