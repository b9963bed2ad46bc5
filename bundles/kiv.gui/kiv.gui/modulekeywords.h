#pragma once
// Keywords of the module records that the module view, its function model and the script
// editor hand each other.

namespace kiv::gui {

// A module written under this keyword keeps its save action: the record refreshes the
// definitions a script editor reads, it is no save.
inline constexpr const char kKeepActionKeyword[] = "do_not_update_action";

}  // namespace kiv::gui
