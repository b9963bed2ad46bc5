/*
 * Forwards to the kivcommon clock.
 */
#include "platform/clock.h"

#include "kivcommon/clock.h"

namespace kiv::platform {

LocalTime localNow() {
    LocalTime t;
    kivcommon::fillLocalNow(t);
    return t;
}

uint64_t monotonicMilliseconds() {
    return kivcommon::monotonicMilliseconds();
}

uint32_t tickCount() {
    // Keeps the low 32 bits, so 4294967301 ms gives tick 5.
    return static_cast<uint32_t>(monotonicMilliseconds());
}

}  // namespace kiv::platform
