#pragma once
// Wall clock and tick count of the host, for the graphics library.

#include <cstdint>

namespace kx::platform {

struct LocalTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0, millisecond = 0;
    int dayOfWeek = 0;  // 0 = Sunday
};

// The host's local date and time now, with milliseconds.
LocalTime localNow();

// Milliseconds since the system started, wrapping at 2^32: compare ticks by unsigned difference.
uint32_t tickCount();

}  // namespace kx::platform
