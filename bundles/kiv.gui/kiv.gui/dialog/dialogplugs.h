#pragma once
// The one slot "dialogFeature" both dialogs share, and the test their install notices make.

#include <string>

#include "kiv/component/icomponent.h"

namespace kiv::gui {

inline constexpr const char* kDialogFeatureSlot = "dialogFeature";

inline bool isDialogFeatureInstall(const std::string& name, const IComponent* plug) {
    return name == kDialogFeatureSlot && plug != nullptr;
}

}  // namespace kiv::gui
