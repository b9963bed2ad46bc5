#include "kiv.utility/platform/duewait.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace kiv::utility::platform {

bool localMomentToUtc(int year, int month, int day, int hour, int minute, int second,
                      int millisecond, timespec& utc) {
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999) {
        return false;
    }
    tm fields{};
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    fields.tm_isdst = -1;
    const time_t seconds = mktime(&fields);
    // mktime normalises: 31 April comes back as 1 May, which names no moment the caller meant.
    if (seconds == static_cast<time_t>(-1) || fields.tm_mday != day || fields.tm_mon != month - 1) {
        return false;
    }
    utc.tv_sec = seconds;
    utc.tv_nsec = static_cast<long>(millisecond) * 1000000L;
    return true;
}

DueWait::DueWait()
    : timer_(timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC)), stop_(eventfd(0, EFD_CLOEXEC)) {}

DueWait::~DueWait() {
    if (timer_ >= 0) close(timer_);
    if (stop_ >= 0) close(stop_);
}

bool DueWait::arm(const timespec& utc) {
    if (timer_ < 0 || stop_ < 0) return false;
    itimerspec due{};
    due.it_value = utc;
    // A zero it_value would disarm the timer: the earliest representable moment stands in.
    if (due.it_value.tv_sec == 0 && due.it_value.tv_nsec == 0) due.it_value.tv_nsec = 1;
    return timerfd_settime(timer_, TFD_TIMER_ABSTIME, &due, nullptr) == 0;
}

bool DueWait::wait() {
    pollfd watched[2] = {{timer_, POLLIN, 0}, {stop_, POLLIN, 0}};
    for (;;) {
        const int ready = poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        if (watched[1].revents != 0) return false;
        if (watched[0].revents & POLLIN) {
            uint64_t expirations = 0;
            if (read(timer_, &expirations, sizeof expirations) == sizeof expirations) return true;
            // ECANCELED or a spurious wake: wait again.
        }
    }
}

void DueWait::wake() {
    const uint64_t one = 1;
    if (stop_ >= 0) (void)!write(stop_, &one, sizeof one);
}

}  // namespace kiv::utility::platform
