#include "kiv.grid3/widget/popupmenuslot.h"

#include "kiv/base/textutils.h"

namespace kiv::grid3 {

bool PopupMenuSlot::getPlugs(const std::string& name, std::vector<IComponent*>& out) const {
    if (!equalsIgnoringCase(name, kName)) return false;
    out.push_back(component());
    return true;
}

bool PopupMenuSlot::canInstall(const std::string& name, IComponent* plug) {
    return name == kName && gui::IPopupMenuBlock::cast(plug) != nullptr;
}

bool PopupMenuSlot::canUninstall(const std::string& name, IComponent* plug) {
    if (!name.empty() && name != kName) return false;
    return plug == nullptr || plug->as(gui::IPopupMenuBlock::kInterfaceId) != nullptr;
}

}  // namespace kiv::grid3
