#pragma once
// A list of components that procedures hand over in process by reference: the members of a
// class meta and the items of an enumeration.

#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/kit/nativekind.h"

namespace kiv::mvc {

struct ComponentList : std::vector<IComponent*> {};

}  // namespace kiv::mvc

template <>
struct kiv::kit::StructName<kiv::mvc::ComponentList> {
    static constexpr const char* value = "kiv.mvc.ComponentList";
};
