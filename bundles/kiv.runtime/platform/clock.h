#pragma once
// Wall clock and tick count of the host.

#include <cstdint>

#include "kivcommon/api.h"

namespace kiv::platform {

// Local calendar fields of one instant (no time zone is applied beyond the host's own).
struct LocalTime {
    int year = 1;         // 1..9999
    int month = 1;        // 1..12
    int day = 1;          // 1..31
    int hour = 0;         // 0..23
    int minute = 0;       // 0..59
    int second = 0;       // 0..59
    int millisecond = 0;  // 0..999
    int dayOfWeek = 0;    // 0 = Sunday
};

// The host's local date and time now, with milliseconds.
KIV_API LocalTime localNow();

// Milliseconds since an unspecified start (the system's boot), wrapping at 2^32.
// Compare two ticks by their unsigned difference, never with < or >.
KIV_API uint32_t tickCount();

// Milliseconds of the monotonic clock, without wrapping.
uint64_t monotonicMilliseconds();

}  // namespace kiv::platform
