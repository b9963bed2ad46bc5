#pragma once
// The view-model core behind a view-model component, for the layouts that build the core's
// grids. A core enters itself while it lives.

namespace kiv {
class IComponent;
}

namespace kiv::grid {

class GridOwner;

void registerCore(const IComponent* viewModel, GridOwner* core);
void unregisterCore(const IComponent* viewModel);
// Null for a component no core entered.
GridOwner* coreOf(const IComponent* viewModel);

}  // namespace kiv::grid
