#pragma once
// A component's procedure called by name with its arguments' addresses, as the benchmarks that
// drive definitions and windows through their procedures do.

#include <initializer_list>
#include <string>

#include "kiv/component/icomponent.h"
#include "kiv/component/procargs.h"

namespace kivbench {

inline kiv::RESULT call(kiv::IComponent* component, const std::string& name,
                        std::initializer_list<void*> arguments) {
    kiv::ProcArgs args;
    for (void* argument : arguments) args.push(argument);
    return component->kpc(name, args.data());
}

}  // namespace kivbench
