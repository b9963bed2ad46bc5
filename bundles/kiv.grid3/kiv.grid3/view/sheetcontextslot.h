#pragma once
// The "SheetContext" slot of the sheet and print components: one component that offers the
// feature "kiv.grid3.feature.SheetContext", only held and listed. The components keep it in
// their plug table as a feature slot.

#include "kiv.grid3/features.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class SheetContextSlot : public FeaturePlugSlotS<feature::SheetContext> {
public:
    static constexpr const char* kName = "SheetContext";

    explicit SheetContextSlot(IComponent* owner) : FeaturePlugSlotS(kName, owner) {}
};

}  // namespace kiv::grid3
