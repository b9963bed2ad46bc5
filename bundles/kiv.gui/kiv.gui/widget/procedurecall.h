#pragma once
// Calls a component's procedure that takes no arguments.

#include "kiv/base/result.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv::gui {

inline RESULT callWithoutArguments(IComponent* component, const char* procedure) {
    void* args[] = {ProcArgs::countSlot(0)};
    return component->kpc(procedure, args);
}

}  // namespace kiv::gui
