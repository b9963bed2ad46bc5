#pragma once
// The door through which an object's I/O handlers call its owner: a call passes while the door
// is open; shutting it waits for a call under way on another thread, so that none reaches the
// owner once shut returns. Shut from inside a call (the same thread), it only closes: the call
// under way ends on its own.

#include <mutex>

namespace kiv::net {

class CallGate {
public:
    template <class Call>
    void pass(Call&& call) {
        std::lock_guard<std::recursive_mutex> hold(mutex_);
        if (open_) call();
    }
    void shut() {
        std::lock_guard<std::recursive_mutex> hold(mutex_);
        open_ = false;
    }

private:
    std::recursive_mutex mutex_;
    bool open_ = true;
};

}  // namespace kiv::net
