#pragma once
// NodeHandlerList: the node handlers a tree node view's children get, one per name, handed over
// in process by reference as the structure "kiv.grid.NodeHandlerList".

#include <utility>
#include <vector>

#include "kiv/kit/nativekind.h"

namespace kiv::grid {

class INodeHandler;

struct NodeHandlerList : std::vector<INodeHandler*> {
    using std::vector<INodeHandler*>::vector;
    NodeHandlerList() = default;
    NodeHandlerList(std::vector<INodeHandler*> handlers)  // NOLINT: a plain list converts
        : std::vector<INodeHandler*>(std::move(handlers)) {}
};

}  // namespace kiv::grid

template <>
struct kiv::kit::StructName<kiv::grid::NodeHandlerList> {
    static constexpr const char* value = "kiv.grid.NodeHandlerList";
};
