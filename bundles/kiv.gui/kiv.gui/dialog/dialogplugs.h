#pragma once
// The plug glue both dialogs share for their one slot "dialogFeature": listing ignores case,
// plugging and unplugging take the exact name (unplugging also the empty one).

#include <string>
#include <vector>

#include "kiv/component/icomponent.h"
#include "kiv/kit/declaration.h"

namespace kiv::gui {

inline constexpr const char* kDialogFeatureSlot = "dialogFeature";

template <class Slot>
bool listDialogFeature(const Slot& slot, const std::string& name, std::vector<IComponent*>& out) {
    if (!kit::CaseBlindEqual()(name, kDialogFeatureSlot)) return false;
    out.push_back(slot.component());
    return true;
}

inline bool isDialogFeatureInstall(const std::string& name, const IComponent* plug) {
    return name == kDialogFeatureSlot && plug != nullptr;
}

inline bool isDialogFeatureUninstall(const std::string& name) {
    return name.empty() || name == kDialogFeatureSlot;
}

}  // namespace kiv::gui
