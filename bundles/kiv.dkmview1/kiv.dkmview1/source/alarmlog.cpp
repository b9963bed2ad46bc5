/*
 * Parses alarm records into events and folds them into two lists, the active alarms and a bounded
 * history. Both grow at the front, so the first match in a scan is the newest. An alarm is
 * identified by its variable and code together, so one variable can have several active at once.
 */
#include "kiv.dkmview1/source/alarmlog.h"

#include <algorithm>

#include "kiv/data/record.h"
#include "kiv/data/variant.h"

namespace kiv::dkmview1 {

namespace {

constexpr int kRaised = 1;
constexpr int kCleared = 2;

// The type, variable and code are required, while a missing time is tolerated. On false the event
// may be partly filled, so the caller starts each child with a fresh one.
bool readEvent(const data::Record& record, AlarmEvent& event) {
    int type = 0;
    if (!record.getValueByName("warningType", type) || (type != kRaised && type != kCleared))
        return false;
    if (!record.getValueByName("variableIndex", event.variable) ||
        !record.getValueByName("warningCode", event.code)) {
        return false;
    }
    record.getValueByName("time", event.time);
    const data::Variant& value = record.getValueByName("value");
    event.switchValue = value.type() == type::TYPE_BOOL;
    event.value = event.switchValue ? (value.toBool() ? 1 : 0) : value.toDouble();
    event.raised = type == kRaised;
    return true;
}

}  // namespace

bool AlarmLog::apply(const data::Record& events) {
    bool any = false;
    for (unsigned int i = 0; i < events.count(); ++i) {
        AlarmEvent event;
        if (!readEvent(events.const_at(i), event)) continue;
        any = true;
        const auto same = std::find_if(active_.begin(), active_.end(), [&](const AlarmEvent& a) {
            return a.variable == event.variable && a.code == event.code;
        });
        if (event.raised) {
            // A repeated raise leaves the active entry's time, value and place alone, but still
            // enters the history below.
            if (same == active_.end()) active_.insert(active_.begin(), event);
        } else if (same != active_.end()) {
            active_.erase(same);
        }
        recent_.push_front(event);
        if (recent_.size() > kKeptEvents) recent_.pop_back();
    }
    return any;
}

int AlarmLog::activeCode(int variable) const {
    for (const AlarmEvent& event : active_) {
        if (event.variable == variable) return event.code;
    }
    return 0;
}

}  // namespace kiv::dkmview1
