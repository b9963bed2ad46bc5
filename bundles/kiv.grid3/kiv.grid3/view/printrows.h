#pragma once
// The rows of the print interface: its settings by name with the record keys, then its
// procedures in declaration order, ending with the data view notifications. Shared by the
// bundle and by the probes of its test bundle.

#include "kiv.grid3/iprint.h"
#include "kiv/kit/builder.h"

namespace kiv::grid3 {

void declarePrintRows(kit::InterfaceBuilder<IPrint> rows);

}  // namespace kiv::grid3
