#pragma once
// The runtime's own event loop for hosts without one: it runs the run-later queue whenever
// work arrives, and serves timed run-later items from one timer thread.

#include "kivcommon/api.h"

namespace kiv {

// Installs the loop's wake and timer callbacks as the run-later queue's host callbacks
// (replacing any installed before) and starts the timer facility.
KIV_API void initEventLoop();
// Runs the loop on the calling thread until stopEventLoop; returns at once when a loop already
// runs. The first pass runs immediately.
KIV_API void startEventLoop();
// Asks the loop to end after its current pass; does not wait. Any thread.
KIV_API void stopEventLoop();

// True while a call of startEventLoop runs the loop.
KIV_API bool isEventLoopRunning();

}  // namespace kiv
