/*
 * Compares an offered token with the expected one and, under a lock, lets a one-time token through
 * once.
 */
#include "kiv.net/accessgate.h"

namespace kiv::net {

bool AccessGate::sameBytes(const std::string& expected, const unsigned char* offered,
                           size_t length) {
    unsigned char diff = expected.size() == length ? 0 : 1;
    for (size_t i = 0; i < expected.size(); ++i) {
        // Missing bytes count as 0, and the loop runs over the expected length whatever was
        // offered; unequal lengths are already marked in `diff`.
        const unsigned char other = i < length ? offered[i] : 0;
        diff |= static_cast<unsigned char>(static_cast<unsigned char>(expected[i]) ^ other);
    }
    return diff == 0;
}

bool AccessGate::admit(const unsigned char* offered, size_t length) {
    const bool same = sameBytes(token_, offered, length);
    std::lock_guard<std::mutex> hold(mutex_);
    if (!same || spent_) return false;
    if (oneTime_) spent_ = true;
    return true;
}

}  // namespace kiv::net
