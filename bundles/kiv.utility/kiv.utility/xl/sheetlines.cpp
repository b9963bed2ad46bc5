/*
 * Walks a sheet's used range by row or by column and hands each line's index and cell indices to a
 * callback. Small or well-filled ranges are visited whole. For large thin ones the positions of
 * non-empty cells and merge corners are first gathered into an ordered set, then cut into lines.
 */
#include "kiv.utility/xl/sheetlines.h"

#include <numeric>
#include <set>
#include <utility>

namespace kiv::utility::xl {

void forEachSheetLine(const Sheet& sheet, LineKind kind,
                      const std::function<void(int line, const std::vector<int>& cells)>& visit) {
    const bool rows = kind == LineKind::Rows;
    const int rowFirst = sheet.firstRow();
    const int rowEnd = sheet.lastRow();
    const int colFirst = sheet.firstCol();
    const int colEnd = sheet.lastCol();
    // The last row and column are exclusive ends. Widening before the multiplication keeps a huge
    // range from overflowing int.
    const long long positions =
        static_cast<long long>(rowEnd - rowFirst) * static_cast<long long>(colEnd - colFirst);
    // Cells are counted only as far as it takes to find the grid dense.
    const long long dense = (positions + kPositionsPerCell - 1) / kPositionsPerCell;
    // Rounded up, 70000 positions need 4375 non-empty cells and 70001 need 4376.
    long long held = 0;
    if (positions > kDenseGridFloor) {
        for (const auto& entry : sheet.cells()) {
            if (entry.second.type != CellType::Empty && ++held >= dense) break;
        }
    }
    if (positions <= kDenseGridFloor || held >= dense) {
        // The same index list serves every line of a full visit.
        std::vector<int> cells(
            static_cast<std::size_t>(rows ? colEnd - colFirst : rowEnd - rowFirst));
        std::iota(cells.begin(), cells.end(), rows ? colFirst : rowFirst);
        const int lineEnd = rows ? rowEnd : colEnd;
        for (int line = rows ? rowFirst : colFirst; line < lineEnd; ++line) visit(line, cells);
        return;
    }
    // (line, cell) pairs, so the set's order is the visiting order.
    std::set<std::pair<int, int>> heldPositions;
    const auto hold = [&](int row, int col) {
        heldPositions.emplace(rows ? row : col, rows ? col : row);
    };
    for (const auto& [position, cell] : sheet.cells()) {
        if (cell.type != CellType::Empty) hold(position.first, position.second);
    }
    // A merge corner may have no cell of its own; where it has one, the set keeps the position
    // once.
    for (const Range& merge : sheet.merges()) {
        if (merge.rowFirst >= rowFirst && merge.rowFirst < rowEnd && merge.colFirst >= colFirst &&
            merge.colFirst < colEnd) {
            hold(merge.rowFirst, merge.colFirst);
        }
    }
    std::vector<int> cells;
    for (auto it = heldPositions.begin(); it != heldPositions.end();) {
        const int line = it->first;
        // The vector is reused, so a visitor must copy indices it wants to keep.
        cells.clear();
        for (; it != heldPositions.end() && it->first == line; ++it) cells.push_back(it->second);
        visit(line, cells);
    }
}

}  // namespace kiv::utility::xl
