#pragma once
// The rows of the sheet interface: its settings by name with the record keys, then its
// procedures in declaration order, ending with the data view notifications. Shared by the
// bundle and by the probes of its test bundle.

#include "kiv.grid3/isheet.h"
#include "kiv/kit/builder.h"

namespace kiv::grid3 {

void declareSheetRows(kit::InterfaceBuilder<ISheet> rows);

}  // namespace kiv::grid3
