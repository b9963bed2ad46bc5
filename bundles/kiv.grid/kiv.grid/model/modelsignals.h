#pragma once
// The signal the record data model sends when a value of its definition changed.

#include "kiv.gui/signals.h"

namespace kiv::grid {

inline constexpr gui::SignalDef kDataChangedSignal{"kiv.grid.signal.datamodel.dataChanged",
                                                   "@ZEkiv.grid.IDataModel"};

}  // namespace kiv::grid
