#pragma once
// The slices a synchronisation client offers: the local days that hold stored rows, oldest
// first. Times are epoch milliseconds as the store keeps them; offsets inside a slice count by
// the calendar from its local midnight, as the chart slices count them.

#include <string>
#include <vector>

namespace kiv::data {
class Record;
}

namespace kiv::tdengine {

// One local day [start, end) and the newest stored row in it.
struct SlicePeriod {
    long long start = 0;
    long long end = 0;
    long long newest = 0;
};

// The local day holding the time (a day is 23 or 25 hours where the clock moves).
SlicePeriod dayHolding(long long epochMs);

// Milliseconds from the period's start to the time by the calendar.
long long calendarOffset(const SlicePeriod& period, long long epochMs);

// The "storage" answer: "name", "count" and one child "slice" per period with "start" (a
// date-time value), "length" (milliseconds) and "active". The newest period is the active one
// and its length reaches its newest row, so that live frames after it are taken; without any
// period one active slice without start is offered, which the first live frame starts.
void writeSliceList(const std::wstring& name, const std::vector<SlicePeriod>& periods,
                    data::Record& out);

}  // namespace kiv::tdengine
