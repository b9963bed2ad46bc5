/*
 * Takes wall clock and ticks from kivcommon; the cast to 32 bits makes the ticks wrap.
 */
#include "platform/clock.h"

#include "kivcommon/clock.h"

namespace kx::platform {

LocalTime localNow() {
    LocalTime t;
    kivcommon::fillLocalNow(t);
    return t;
}

uint32_t tickCount() {
    return static_cast<uint32_t>(kivcommon::monotonicMilliseconds());
}

}  // namespace kx::platform
