/*
 * Decides which names and plugs the slot accepts: listing ignores case, while installing needs the
 * exact name and a plug that is not null.
 */
#include "kiv.grid3/view/sheetcontextslot.h"

#include "kiv/base/textutils.h"

namespace kiv::grid3 {

bool SheetContextSlot::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    if (!equalsIgnoringCase(name, kName)) return false;
    out.push_back(component());
    return true;
}

bool SheetContextSlot::canInstall(const std::string& name, IComponent* plug) {
    return name == kName && plug != nullptr;
}

bool SheetContextSlot::canUninstall(const std::string& name) {
    // An empty name also counts as this slot.
    return name.empty() || name == kName;
}

}  // namespace kiv::grid3
