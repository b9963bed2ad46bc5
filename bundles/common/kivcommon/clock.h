#pragma once
// Wall clock and monotonic clock of the host.

#include <cstdint>
#include <ctime>

namespace kivcommon {

// Fills the local calendar fields of now (year, month, day, hour, minute, second, millisecond,
// dayOfWeek with 0 = Sunday) into a structure that has them; no time zone is applied beyond the
// host's own.
template <typename LocalTimeFields>
inline void fillLocalNow(LocalTimeFields& t) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm fields{};
    localtime_r(&now.tv_sec, &fields);
    t.year = fields.tm_year + 1900;
    t.month = fields.tm_mon + 1;
    t.day = fields.tm_mday;
    t.hour = fields.tm_hour;
    t.minute = fields.tm_min;
    t.second = fields.tm_sec > 59 ? 59 : fields.tm_sec;  // a leap second stays in its minute
    t.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    t.dayOfWeek = fields.tm_wday;
}

// Milliseconds of the monotonic clock, without wrapping.
inline uint64_t monotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint64_t>(now.tv_sec) * 1000u +
           static_cast<uint64_t>(now.tv_nsec) / 1000000u;
}

}  // namespace kivcommon
