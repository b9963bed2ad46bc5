#pragma once
// Feature ids of the sheet-grid bundle and of the features its classes use.

#include "kiv/component/typedfeature.h"

namespace kiv::grid3::feature {

// Held by the sheet and print components; no service of its own.
inline constexpr char kSheetContext[] = "kiv.grid3.feature.SheetContext";
// A popup module that edits the value of an input widget or cell.
inline constexpr char kPopupEdit[] = "kiv.grid3.feature.PopupEdit";
// The header menu's dialog modules: the filter editor and the group-by settings.
inline constexpr char kFilterEdit[] = "kiv.grid3.feature.FilterEdit";
inline constexpr char kGroupByDialog[] = "kiv.grid3.feature.GroupByDialog";
// Defined by the data-set bundle: the handle a data-bound component registers with.
inline constexpr char kDBComponent[] = "kiv.mvc3.feature.DBComponent";

using SheetContext = TypedFeature<kSheetContext>;
using PopupEdit = TypedFeature<kPopupEdit>;
using FilterEdit = TypedFeature<kFilterEdit>;
using GroupByDialog = TypedFeature<kGroupByDialog>;
using DBComponent = TypedFeature<kDBComponent>;

}  // namespace kiv::grid3::feature
