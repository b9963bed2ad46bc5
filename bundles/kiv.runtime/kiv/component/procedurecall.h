#pragma once
// Calls a procedure of a component by name with typed arguments.

#include "kiv/base/result.h"
#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kiv {

// RESULT_NONE for a null component; the arguments are passed by address, outputs included.
template <class... Values>
RESULT callProcedure(IComponent* component, const char* name, Values&... values) {
    if (component == nullptr) return RESULT_NONE;
    void* args[] = {ProcArgs::countSlot(sizeof...(Values)), static_cast<void*>(&values)...};
    return component->kpc(name, args);
}

}  // namespace kiv
