#include "kiv.designer/solution/debugactionstates.h"

namespace kiv::designer {

DebugActionStates debugActionStates(bool solutionOpen, DebugState state) {
    DebugActionStates states;
    if (!solutionOpen) return states;
    states.option = true;
    states.start = state == DebugState::Idle;
    // A listening debugger that no runner reached yet can be stopped too.
    states.stop = state != DebugState::Idle;
    states.stepping = state == DebugState::Connected;
    return states;
}

}  // namespace kiv::designer
