#pragma once
// The "type" values of define entries: menu defines (sub-menu, action, separator) and the item
// lists of tool bars and status bars (menu button, action button, separator).

namespace kiv::gui {

inline constexpr int kSubMenuEntry = 1;  // a tool-bar or status-bar menu button
inline constexpr int kActionEntry = 2;
inline constexpr int kSeparatorEntry = 3;

}  // namespace kiv::gui
