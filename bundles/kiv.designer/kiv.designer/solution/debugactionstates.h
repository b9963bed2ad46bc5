#pragma once
// Which of the solution's configuration and debug actions are enabled, by whether a solution is
// open and by the state of remote debugging.

namespace kiv::designer {

enum class DebugState { Idle = 0, Requested = 1, Connected = 2 };

struct DebugActionStates {
    bool option = false;
    bool start = false;
    bool stop = false;
    // Step over, step into and run.
    bool stepping = false;
};

DebugActionStates debugActionStates(bool solutionOpen, DebugState state);

}  // namespace kiv::designer
