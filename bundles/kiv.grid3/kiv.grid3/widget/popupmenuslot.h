#pragma once
// The "PopupMenuBlock" slot of the grid components and the field board: one pop-up menu block.
// The components keep it in their plug table under the block's interface id.

#include "kiv.gui/menu/ipopupmenublock.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class PopupMenuSlot : public PlugSlotS<gui::IPopupMenuBlock> {
public:
    static constexpr const char* kName = "PopupMenuBlock";

    explicit PopupMenuSlot(IComponent* owner) : PlugSlotS(kName, owner) {}

    gui::IPopupMenuBlock* block() const { return get(); }
};

}  // namespace kiv::grid3
