#pragma once
// The "DataView" slot of the data-bound classes: one data view. The classes keep it in their
// plug table under the data view's interface id.

#include "kiv.mvc3/idataview.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class DataViewSlot : public PlugSlotS<mvc3::IDataView> {
public:
    static constexpr const char* kName = "DataView";

    explicit DataViewSlot(IComponent* owner) : PlugSlotS(kName, owner) {}

    mvc3::IDataView* view() const { return get(); }
};

// The DB view a data view hands out for its widgets, or null.
IComponent* dbViewOf(IComponent* dataView);

}  // namespace kiv::grid3
