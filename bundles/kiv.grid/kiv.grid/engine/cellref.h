#pragma once
// A reference to one cell of a grid (or a whole row when the field is empty), as a hit test
// or a cell location found it. The core keeps hover, current, previous and selected cells
// this way and lets go of a grid or row before it is freed.

#include <string>

#include "kiv.grid/engine/grid.h"
#include "kiv/data/recordref.h"

namespace kiv::grid {

// Whether a row object handed out by the data model still stands for a living record.
inline bool isLiveObject(const data::RecordRef& object) {
    return !object.isEmpty() && object.weakRef()->alive();
}

struct CellRef {
    Grid* grid = nullptr;
    bool nested = false;
    bool header = false;
    RowItem* row = nullptr;
    ItemRect rowRect;
    std::string field;
    ItemRect cellRect;
    ItemRect visibleRect;
    bool rowHit = false;
    bool cellHit = false;
    int partCode = 0;
    bool onSeparator = false;
    int separatorColumn = -1;
    bool inside = false;

    static CellRef fromHit(Grid* grid, const GridHit& hit) {
        CellRef cell;
        cell.grid = grid;
        cell.header = hit.header;
        cell.row = hit.row;
        cell.rowRect = hit.rowRect;
        cell.field = hit.field;
        cell.cellRect = hit.cellRect;
        cell.visibleRect = hit.visibleRect;
        cell.rowHit = hit.rowHit;
        cell.cellHit = hit.cellHit;
        cell.onSeparator = hit.onSeparator;
        cell.separatorColumn = hit.onSeparator ? hit.separatorColumn : -1;
        cell.inside = hit.inside;
        return cell;
    }
    // Keeps the grid and the row; the rest is the location's.
    void takeLocation(const GridHit& hit) {
        rowRect = hit.rowRect;
        cellRect = hit.cellRect;
        visibleRect = hit.visibleRect;
        rowHit = hit.rowHit;
        cellHit = hit.cellHit;
        inside = hit.inside;
    }
    bool sameCell(const CellRef& other) const {
        return grid == other.grid && row == other.row && field == other.field;
    }
    void clear() { *this = CellRef(); }
};

}  // namespace kiv::grid
