/*
 * Holds one table of plain pointers that it does not own: registering a component again replaces
 * its core, and a core must be unregistered before it dies or coreOf would return a dangling
 * pointer.
 */
#include "kiv.grid/engine/corelookup.h"

#include <map>

namespace kiv::grid {

namespace {

// GUI thread only, as the cores and layouts are.
std::map<const IComponent*, GridOwner*>& cores() {
    static std::map<const IComponent*, GridOwner*> table;
    return table;
}

}  // namespace

void registerCore(const IComponent* viewModel, GridOwner* core) {
    if (viewModel != nullptr && core != nullptr) cores()[viewModel] = core;
}

void unregisterCore(const IComponent* viewModel) {
    cores().erase(viewModel);
}

GridOwner* coreOf(const IComponent* viewModel) {
    auto it = cores().find(viewModel);
    return it != cores().end() ? it->second : nullptr;
}

}  // namespace kiv::grid
