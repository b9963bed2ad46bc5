/*
 * Hands out stamps from one process-wide atomic counter that starts at 1.
 */
#include "kiv/component/eventid.h"

namespace kiv {

std::uint64_t takeEventIdStamp() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace kiv
