/*
 * Computes which actions are enabled from the arguments alone, keeping no state.
 */
#include "kiv.pxl/app/designeractions.h"

namespace kiv::pxl {

ActionStates actionStates(bool projectOpen, bool currentEditorChanged, bool anyEditorChanged,
                          bool simulating) {
    // Order must match the fields of ActionStates; swapped bools would still compile.
    return {true, projectOpen && currentEditorChanged, projectOpen && anyEditorChanged,
            projectOpen && !simulating, simulating};
}

}  // namespace kiv::pxl
