#pragma once
// A procedure call by name with the given arguments, as a peer or script makes it.

#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kivtest {

template <class... Args>
kiv::RESULT call(kiv::IComponent* component, const std::string& procedure, Args&... args) {
    void* array[] = {kiv::ProcArgs::countSlot(sizeof...(Args)), &args...};
    return component->kpc(procedure, array);
}

}  // namespace kivtest
