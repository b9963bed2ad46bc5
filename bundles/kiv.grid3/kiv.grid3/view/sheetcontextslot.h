#pragma once
// The "SheetContext" slot of the sheet and print components: one component that offers the
// feature "kiv.grid3.feature.SheetContext", only held and listed. Listing compares the name
// without regard to case, installing and removing compare it exactly; a component without the
// feature leaves the slot empty.

#include <string>
#include <vector>

#include "kiv.grid3/features.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class SheetContextSlot {
public:
    static constexpr const char* kName = "SheetContext";

    explicit SheetContextSlot(IComponent* owner) : slot_(kName, owner) {}

    IComponent* component() const { return slot_.component(); }
    bool plug(IComponent* context) { return slot_.plug(context); }
    bool unplug() { return slot_.unplug(); }

    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    // Whether the owner plugs through its interface: the exact name and a component.
    static bool canInstall(const std::string& name, IComponent* plug);
    // Whether a removal by the name empties the slot: the exact name or the empty one.
    static bool canUninstall(const std::string& name);

private:
    FeaturePlugSlotS<feature::SheetContext> slot_;
};

}  // namespace kiv::grid3
