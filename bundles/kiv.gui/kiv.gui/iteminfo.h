#pragma once
// ItemInfo: the three texts that describe a designed item: its class name, the feature id the
// module view uses, and the class id it is made from. By name it travels as an array of three
// narrow texts in this order.

#include <string>

namespace kiv::gui {

struct ItemInfo {
    std::string className;
    std::string featureId;
    std::string classId;
};

}  // namespace kiv::gui
