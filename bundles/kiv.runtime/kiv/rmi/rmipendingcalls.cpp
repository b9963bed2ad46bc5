#include "kiv/rmi/rmipendingcalls.h"

namespace kiv::rmi {

bool PendingCallList::add(PendingCall call, uint64_t now) {
    ScopedLock hold(lock_);
    dropStale(now);
    if (calls_.size() >= kMaxCalls) return false;
    call.deadline = now + (call.timeout != 0 ? call.timeout : kDefaultTimeoutMs);
    calls_.push_back(std::move(call));
    return true;
}

bool PendingCallList::take(uint64_t customer, const std::string& service, uint64_t now,
                           PendingCall& out) {
    ScopedLock hold(lock_);
    dropStale(now);
    for (auto it = calls_.begin(); it != calls_.end(); ++it) {
        if (it->customer == customer && it->service == service) {
            out = std::move(*it);
            calls_.erase(it);
            return true;
        }
    }
    return false;
}

size_t PendingCallList::sweep(uint64_t now) {
    ScopedLock hold(lock_);
    dropStale(now);
    return calls_.size();
}

size_t PendingCallList::count() const {
    ScopedLock hold(lock_);
    return calls_.size();
}

void PendingCallList::dropStale(uint64_t now) {
    for (auto it = calls_.begin(); it != calls_.end();) {
        const bool expired = static_cast<int64_t>(now - it->deadline) >= 0;
        if (expired || !it->callback.isValid()) {
            it = calls_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kiv::rmi
