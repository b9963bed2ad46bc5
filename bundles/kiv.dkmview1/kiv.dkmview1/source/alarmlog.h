#pragma once
// The alarms a screen shows: the active ones, newest raise first, and the latest events
// (raised and cleared), newest first, kept from the kernel's alarm records. A record's children
// are events with "warningType" (1 raised, 2 cleared), "variableIndex", "time" (a DateTime
// value), "warningCode" and "value".

#include <cstddef>
#include <deque>
#include <vector>

namespace kiv::data {
class Record;
}

namespace kiv::dkmview1 {

struct AlarmEvent {
    int variable = -1;
    int code = 0;
    bool raised = false;
    long long time = 0;
    double value = 0;
    bool switchValue = false;  // the value was a switch's state
};

class AlarmLog {
public:
    // Events kept beyond the active alarms.
    static constexpr std::size_t kKeptEvents = 32;

    // Takes the events of one record, in order; false when it held none. A raise of an alarm
    // already active keeps the first raise; a clear of an alarm not active is still an event.
    bool apply(const data::Record& events);

    // The active alarms by their raise, newest first.
    const std::vector<AlarmEvent>& active() const { return active_; }
    // The latest events, newest first.
    const std::deque<AlarmEvent>& recent() const { return recent_; }
    // The code of the newest active alarm of a variable; 0 when it has none.
    int activeCode(int variable) const;

private:
    std::vector<AlarmEvent> active_;
    std::deque<AlarmEvent> recent_;
};

}  // namespace kiv::dkmview1
