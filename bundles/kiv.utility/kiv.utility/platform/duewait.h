#pragma once
// One wait for a moment of the wall clock: a timerfd set to an absolute CLOCK_REALTIME time (so
// that changes of the clock are honoured) and an eventfd that ends the wait early.

#include <ctime>

namespace kiv::utility::platform {

// The UTC moment of local calendar fields, through mktime with the daylight-saving flag left
// to the C library, so that the offset in force on that date applies. False for fields that
// name no calendar moment (the zero date-time, month 13, hour 24, ...).
bool localMomentToUtc(int year, int month, int day, int hour, int minute, int second,
                      int millisecond, timespec& utc);

class DueWait {
public:
    DueWait();
    ~DueWait();
    DueWait(const DueWait&) = delete;
    DueWait& operator=(const DueWait&) = delete;

    // Arms the wait for the UTC moment; false when the descriptors could not be made or set.
    bool arm(const timespec& utc);
    // Blocks until the moment came (true) or wake() was called (false).
    bool wait();
    // Ends a wait, also one that has not begun yet; safe from any thread.
    void wake();

private:
    int timer_ = -1;
    int stop_ = -1;
};

}  // namespace kiv::utility::platform
