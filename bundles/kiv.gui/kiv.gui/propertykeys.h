#pragma once
// Keys a property record carries beside its fields, read by the designer's nodes, the function
// model's property ports and the property views that show and edit them.

#include <string>

namespace kiv::gui {

// The key of a property record that carries its fields' order ("a,b").
inline const std::string kOrderKey = "____order";

}  // namespace kiv::gui
