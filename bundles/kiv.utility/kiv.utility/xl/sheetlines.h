#pragma once
// The lines (rows or columns) and the cells in each that an import builds records for. A
// sheet's used range is visited whole, empty positions included, unless the range is far
// larger than what the sheet holds (over `kDenseGridFloor` positions and more than
// `kPositionsPerCell` for each cell): then only the positions of its cells and of its merged
// ranges' top-left corners are visited, so two distant cells cost two records, not a grid.

#include <functional>
#include <vector>

#include "kiv.utility/xl/book.h"

namespace kiv::utility::xl {

inline constexpr long long kDenseGridFloor = 65536;
inline constexpr long long kPositionsPerCell = 16;

enum class LineKind { Rows, Columns };

// Calls `visit` for each line in order with the cells' indices in order; lines without a cell
// to visit are left out.
void forEachSheetLine(const Sheet& sheet, LineKind kind,
                      const std::function<void(int line, const std::vector<int>& cells)>& visit);

}  // namespace kiv::utility::xl
