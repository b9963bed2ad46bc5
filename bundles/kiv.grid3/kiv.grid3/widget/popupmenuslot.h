#pragma once
// The "PopupMenuBlock" slot of the grid components and the field board, with the plug hooks of
// kiv::IComponent: listing compares the name without regard to case, installing and removing
// compare it exactly; an empty name removes the plugged block when the plug given is a block
// (or null). The slot takes only pop-up menu blocks.

#include <string>
#include <vector>

#include "kiv.gui/menu/popupmenublock.h"
#include "kiv/component/plugslots.h"

namespace kiv::grid3 {

class PopupMenuSlot {
public:
    static constexpr const char* kName = "PopupMenuBlock";

    explicit PopupMenuSlot(IComponent* owner) : slot_(kName, owner) {}

    IComponent* component() const { return slot_.component(); }
    gui::IPopupMenuBlock* block() const { return slot_.get(); }
    bool plug(IComponent* block) { return slot_.plug(block); }
    bool unplug() { return slot_.unplug(); }

    // False when the name is another slot's.
    bool getPlugs(const std::string& name, std::vector<IComponent*>& out) const;
    // Whether the owner plugs (or unplugs) through its interface.
    static bool canInstall(const std::string& name, IComponent* plug);
    static bool canUninstall(const std::string& name, IComponent* plug);

private:
    PlugSlotS<gui::IPopupMenuBlock> slot_;
};

}  // namespace kiv::grid3
