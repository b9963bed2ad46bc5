#pragma once
// ItemInfo: the three texts that describe a designed item: its class name, the feature id the
// module view uses, and the class id it is made from. By name it travels in process by
// reference as the structure "kiv.gui.ItemInfo".

#include <string>

#include "kiv/kit/nativekind.h"

namespace kiv::gui {

struct ItemInfo {
    std::string className;
    std::string featureId;
    std::string classId;
};

}  // namespace kiv::gui

template <>
struct kiv::kit::StructName<kiv::gui::ItemInfo> {
    static constexpr const char* value = "kiv.gui.ItemInfo";
};
