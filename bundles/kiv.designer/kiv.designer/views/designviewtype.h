#pragma once
// The design widget's page, as its signal "kiv.gui.signal.uidesigner.viewSwitched" carries it
// (the enumeration "kiv.gui.DesignViewType").

#include <cstdint>

namespace kiv::designer {

inline constexpr const char* kDesignViewTypeName = "kiv.gui.DesignViewType";

enum class DesignViewType : int32_t { Module = 0, Ui = 1, Script = 2 };

}  // namespace kiv::designer
