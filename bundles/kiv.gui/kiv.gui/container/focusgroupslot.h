#pragma once
// The "FocusGroup" slot of the widgets that belong to a focus group (stacked widget, tab widget,
// focus widget container): one focus group. The classes keep it in their plug table under the
// focus group's interface id.

#include "kiv.gui/container/ifocus.h"
#include "kiv/component/plugslots.h"

namespace kiv::gui {

class FocusGroupSlot : public PlugSlotS<IFocusGroup> {
public:
    static constexpr const char* kName = "FocusGroup";

    explicit FocusGroupSlot(IComponent* owner) : PlugSlotS(kName, owner) {}

    IFocusGroup* group() const { return get(); }
};

}  // namespace kiv::gui
