#include "platform/clock.h"

#include <ctime>

namespace kx::platform {

LocalTime localNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm f{};
    localtime_r(&now.tv_sec, &f);
    LocalTime t;
    t.year = f.tm_year + 1900;
    t.month = f.tm_mon + 1;
    t.day = f.tm_mday;
    t.hour = f.tm_hour;
    t.minute = f.tm_min;
    t.second = f.tm_sec > 59 ? 59 : f.tm_sec;
    t.millisecond = static_cast<int>(now.tv_nsec / 1000000);
    t.dayOfWeek = f.tm_wday;
    return t;
}

uint32_t tickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<uint32_t>(static_cast<uint64_t>(now.tv_sec) * 1000u +
                                 static_cast<uint64_t>(now.tv_nsec) / 1000000u);
}

}  // namespace kx::platform
