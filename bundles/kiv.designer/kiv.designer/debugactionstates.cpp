#include "kiv.designer/debugactionstates.h"

namespace kiv::designer {

DebugActionStates debugActionStates(bool solutionOpen, DebugState state) {
    DebugActionStates states;
    if (!solutionOpen) return states;
    states.option = true;
    states.start = state == DebugState::Idle;
    states.stop = state == DebugState::Connected;
    states.stepping = state == DebugState::Connected;
    return states;
}

}  // namespace kiv::designer
