/*
 * Keeps rows of grid positions sorted by column, so that a lookup finds the row in the map and
 * then the column by binary search. Filling a sheet in order mostly appends, and both enter and
 * first have a short path for that. The erase methods drop a row once its last position goes,
 * because first reads the last row's back() unchecked.
 */
#include "kiv.grid3/sheet/sheetcellindex.h"

#include <functional>

#include "kiv.grid3/sheet/gsheetcell.h"

GSheetCell* GSheetCellIndex::at(int column, int row) const {
    auto found = rows_.find(row);
    if (found == rows_.end()) return nullptr;
    auto at = lowerColumn(found->second, column);
    return at != found->second.end() && at->column == column ? at->cell : nullptr;
}

GSheetCell* GSheetCellIndex::first(long long gx, long long gy, long long gw, long long gh) const {
    const long long lastColumn = gx + gw - 1;
    // Cells are mostly placed past the last one: nothing to meet there.
    if (rows_.empty() || rows_.rbegin()->first < gy) return nullptr;
    // A single-row query on the last row ends here when it starts past that row's last column,
    // without a search.
    if (gh == 1 && rows_.rbegin()->first == gy) {
        const Row& last = rows_.rbegin()->second;
        if (last.back().column < gx) return nullptr;
    }
    // gy is capped at the largest int before the cast, which would otherwise wrap.
    for (auto row = rows_.lower_bound(int(std::min(gy, kMaxInt)));
         row != rows_.end() && row->first < gy + gh; ++row) {
        auto at = lowerColumn(row->second, gx);
        if (at != row->second.end() && at->column <= lastColumn) return at->cell;
    }
    return nullptr;
}

// Entering does not check for a cell already there; an overlap would leave two positions with one
// column.
void GSheetCellIndex::enter(GSheetCell& cell) {
    for (int r = cell.gy; r < cell.gy + cell.gh; ++r) {
        // The end hint makes a new last row cheap; for a row further up, try_emplace returns the
        // existing one or creates it.
        Row& row = rows_.empty() || rows_.rbegin()->first != r
                       ? rows_.try_emplace(rows_.end(), r)->second
                       : rows_.rbegin()->second;
        if (row.empty() || row.back().column < cell.gx) {
            for (int c = cell.gx; c < cell.gx + cell.gw; ++c) row.push_back(Position{c, &cell});
            continue;
        }
        auto at = row.begin() + (lowerColumn(row, cell.gx) - row.cbegin());
        // Opens the whole gap at once, so the tail moves only once, then numbers it. With columns
        // 1 and 5 held, a cell at gx 2 with gw 2 fills 2 and 3 between them.
        at = row.insert(at, std::size_t(cell.gw), Position{0, &cell});
        for (int c = cell.gx; c < cell.gx + cell.gw; ++c, ++at) at->column = c;
    }
}

// Call this while the cell still has the range it was entered with, since only that range is
// searched.
void GSheetCellIndex::erase(const GSheetCell& cell) {
    const long long end = static_cast<long long>(cell.gx) + cell.gw;
    for (int r = cell.gy; r < cell.gy + cell.gh; ++r) {
        auto found = rows_.find(r);
        if (found == rows_.end()) continue;
        Row& row = found->second;
        auto from = row.begin() + (lowerColumn(row, cell.gx) - row.cbegin());
        auto to = from;
        while (to != row.end() && to->column < end) ++to;
        // Positions in the range that name another cell stay.
        row.erase(std::remove_if(from, to, [&](const Position& p) { return p.cell == &cell; }), to);
        if (row.empty()) rows_.erase(found);
    }
}

void GSheetCellIndex::erase(std::vector<const GSheetCell*> cells) {
    if (cells.size() == 1) {
        erase(*cells.front());
        return;
    }
    std::vector<int> rows;
    for (const GSheetCell* cell : cells) {
        for (int r = cell->gy; r < cell->gy + cell->gh; ++r) rows.push_back(r);
    }
    // Rows shared by several cells are visited once: cells on rows 2-3 and 3-4 list 2, 3, 3, 4,
    // which becomes 2, 3, 4.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // std::less gives a total order even for pointers to unrelated objects, which the binary
    // search needs.
    const std::less<const GSheetCell*> before;
    std::sort(cells.begin(), cells.end(), before);
    const auto gone = [&cells, before](const Position& p) {
        return std::binary_search(cells.begin(), cells.end(), p.cell, before);
    };
    for (const int r : rows) {
        auto found = rows_.find(r);
        if (found == rows_.end()) continue;
        Row& row = found->second;
        row.erase(std::remove_if(row.begin(), row.end(), gone), row.end());
        if (row.empty()) rows_.erase(found);
    }
}
