#pragma once
// Millisecond time stamps: milliseconds since 0001-01-01 00:00:00.000 of the proleptic
// Gregorian calendar, from local wall-clock fields (years 1 to 9999).

#include <cstdint>

#include "kivcommon/api.h"

namespace kiv {

// The time stamp of the host's local time now.
KIV_API uint64_t currentTime();

// The time stamp of the given fields. Fields are added, not checked (day 0 is the last day of
// the month before, hour 24 the next midnight); a month outside 1..12 carries into the year.
KIV_API uint64_t convertTimeToUInt64(uint64_t year, uint64_t month, uint64_t day, uint64_t hour,
                                     uint64_t minute, uint64_t second, uint64_t millisecond);

// The fields of a time stamp; stamps beyond 9999-12-31 23:59:59.999 are taken as that.
KIV_API void convertTimeFromUInt64(uint64_t stamp, unsigned int& year, unsigned int& month,
                                   unsigned int& day, unsigned int& hour, unsigned int& minute,
                                   unsigned int& second, unsigned int& millisecond);

}  // namespace kiv
