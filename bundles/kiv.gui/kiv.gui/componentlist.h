#pragma once
// ComponentList: a list of components that procedures hand over in process by reference (the
// page components of a page container), as the structure "kiv.gui.ComponentList".

#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/kit/nativekind.h"

namespace kiv::gui {

struct ComponentList : std::vector<IComponent*> {};

}  // namespace kiv::gui

template <>
struct kiv::kit::StructName<kiv::gui::ComponentList> {
    static constexpr const char* value = "kiv.gui.ComponentList";
};
