#pragma once
// The signals kiv.utility sends.

#include "kiv/component/eventid.h"

namespace kiv::utility {

// Both timers send it with themselves as the only argument.
inline constexpr const char* kTimeoutSignal = "kiv.utility.signal.timer.timeout";
inline constexpr const char* kTimeoutKey = "!ZEkiv.IComponent";
// The drive notice: a record with "status" (1 arrived, 0 removed) and "drive".
inline constexpr const char* kHotPlugSignal = "kiv.utility.signal.usb.UsbHotPlugStatus";
inline constexpr const char* kHotPlugKey = "#x";

// The event ids, made once: timers send theirs at every expiry.
inline const EventId& timeoutEvent() {
    static const EventId id(kTimeoutSignal, kTimeoutKey);
    return id;
}
inline const EventId& hotPlugEvent() {
    static const EventId id(kHotPlugSignal, kHotPlugKey);
    return id;
}

}  // namespace kiv::utility
