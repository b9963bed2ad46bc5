#pragma once
// The creation of the runtime's load-time objects in one order; the fixed name tables are in
// kiv/base/names.h.

#include "kiv/base/names.h"
#include "kivcommon/api.h"

namespace kiv {

class EventId;

// The module signals, each with an empty mask.
KIV_API const EventId& moduleInitEvent();
KIV_API const EventId& moduleActiveEvent();
KIV_API const EventId& moduleRunEvent();

// Creates the runtime's load-time objects (nil instances, registries, the core and log
// components, the component manager) in one fixed order on the calling thread. Runs once when
// the library loads; later calls do nothing. Starts no thread.
KIV_API void createLoadTimeObjects();

}  // namespace kiv
