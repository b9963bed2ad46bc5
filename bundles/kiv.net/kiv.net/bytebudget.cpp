/*
 * Reserves bytes with a compare-exchange loop, so concurrent takers cannot jointly pass the limit.
 */
#include "kiv.net/bytebudget.h"

namespace kiv::net {

bool ByteBudget::take(size_t bytes) {
    size_t used = used_.load();
    do {
        // Subtracting avoids the overflow that `used + bytes` could have: with limit 100 and 90
        // used, 10 fits and 11 is refused.
        if (bytes > limit_ - used) return false;
    } while (!used_.compare_exchange_weak(used, used + bytes));
    return true;
}

}  // namespace kiv::net
