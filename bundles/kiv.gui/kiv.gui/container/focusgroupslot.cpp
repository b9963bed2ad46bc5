/*
 * Serves the plug hooks for a slot holding one focus group, refusing other component types. Lookup
 * ignores case in the slot name; install and uninstall need the exact spelling.
 */
#include "kiv.gui/container/focusgroupslot.h"

#include "kiv/kit/declaration.h"

namespace kiv::gui {

bool FocusGroupSlot::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    if (!kit::CaseBlindEqual()(name, kName)) return false;
    out.push_back(slot_.component());
    return true;
}

bool FocusGroupSlot::install(const std::string& name, IComponent* plug) {
    if (name != kName || IFocusGroup::cast(plug) == nullptr) return false;
    return slot_.plug(plug);
}

void FocusGroupSlot::uninstall(const std::string& name, IComponent* plug) {
    // An empty name means whichever slot applies, so it passes.
    if (!name.empty() && name != kName) return;
    if (plug == nullptr || IFocusGroup::cast(plug) != nullptr) slot_.unplug();
}

}  // namespace kiv::gui
