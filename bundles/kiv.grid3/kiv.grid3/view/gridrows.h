#pragma once
// The rows of the grid interfaces: their properties by name with the record keys, then their
// procedures in declaration order. Shared by the bundle and by the probes of its test bundle.

#include "kiv.grid3/igrid.h"
#include "kiv.grid3/irecordview.h"
#include "kiv/kit/builder.h"

namespace kiv::grid3 {

void declareGridBaseRows(kit::InterfaceBuilder<IGridBase> rows);
void declareGridRows(kit::InterfaceBuilder<IGrid> rows);
void declareRecordViewRows(kit::InterfaceBuilder<IRecordView> rows);

}  // namespace kiv::grid3
