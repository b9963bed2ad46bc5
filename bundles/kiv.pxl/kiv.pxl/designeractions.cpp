/*
 * Derives action states from three flags; without an open project only the first holds.
 */
#include "kiv.pxl/designeractions.h"

namespace kiv::pxl {

ActionStates actionStates(bool projectOpen, bool currentEditorChanged, bool anyEditorChanged) {
    return {true, projectOpen && currentEditorChanged, projectOpen && anyEditorChanged};
}

}  // namespace kiv::pxl
