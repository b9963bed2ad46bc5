#include "kiv.tdengine/sync/sliceperiods.h"

#include "kiv.tdengine/tdstatements.h"
#include "kiv/base/datetime.h"
#include "kiv/data/record.h"

namespace kiv::tdengine {

namespace {

constexpr long long kDayMs = 24LL * 3600 * 1000;

}  // namespace

SlicePeriod dayHolding(long long epochMs) {
    const DateTime local = localDateTime(epochMs);
    const DateTime midnight(local.year(), local.month(), local.day(), 0, 0, 0, 0);
    SlicePeriod period;
    period.start = epochMilliseconds(midnight);
    period.end = epochMilliseconds(midnight.add(kDayMs));
    period.newest = epochMs;
    return period;
}

long long calendarOffset(const SlicePeriod& period, long long epochMs) {
    return static_cast<long long>(localDateTime(epochMs).sub(localDateTime(period.start)));
}

void writeSliceList(const std::wstring& name, const std::vector<SlicePeriod>& periods,
                    data::Record& out) {
    out.setKeyword("storage");
    out.setValueByName("name", name);
    if (periods.empty()) {
        out.setValueByName("count", 1LL);
        data::Record& slice = out.push("slice");
        slice.setValueByName("start", 0LL);
        slice.setValueByName("length", 0LL);
        slice.setValueByName("active", true);
        return;
    }
    out.setValueByName("count", static_cast<long long>(periods.size()));
    for (std::size_t i = 0; i < periods.size(); ++i) {
        const SlicePeriod& period = periods[i];
        const bool newest = i + 1 == periods.size();
        data::Record& slice = out.push("slice");
        slice.setValueByName("start", static_cast<long long>(localDateTime(period.start).value()));
        slice.setValueByName("length", newest ? calendarOffset(period, period.newest)
                                              : calendarOffset(period, period.end));
        slice.setValueByName("active", newest);
    }
}

}  // namespace kiv::tdengine
