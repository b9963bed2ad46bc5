#pragma once
// GSheetCellIndex: which placed cell covers each grid position. Each row that holds positions
// keeps them as one flat array in column order, each naming its cell (owned by the sheet).

#include <algorithm>
#include <map>
#include <vector>

class GSheetCell;

class GSheetCellIndex {
public:
    struct Position {
        int column;
        GSheetCell* cell;
    };
    using Row = std::vector<Position>;
    using Rows = std::map<int, Row>;

    const Rows& rows() const { return rows_; }
    bool empty() const { return rows_.empty(); }
    void clear() { rows_.clear(); }
    void swap(GSheetCellIndex& other) { rows_.swap(other.rows_); }

    // The cell at the position, else null.
    GSheetCell* at(int column, int row) const;
    // The first cell met in the rectangle (rows down, columns across), else null.
    GSheetCell* first(long long gx, long long gy, long long gw, long long gh) const;
    // Calls met(cell) for every held position in the rectangle, rows down, columns across.
    template <typename Met>
    void forEachIn(long long gx, long long gy, long long gw, long long gh, Met&& met) const {
        const long long lastColumn = gx + gw - 1;
        const long long lastRow = gy + gh - 1;
        for (auto row = rows_.lower_bound(int(std::min<long long>(gy, kMaxInt)));
             row != rows_.end() && row->first <= lastRow; ++row) {
            for (auto at = lowerColumn(row->second, gx);
                 at != row->second.end() && at->column <= lastColumn; ++at) {
                met(at->cell);
            }
        }
    }
    // Enters the cell at every position it covers; those positions must be free.
    void enter(GSheetCell& cell);
    // Takes the cell out of every position it covers.
    void erase(const GSheetCell& cell);
    // Takes the cells out of every position they cover, each row gone through once.
    void erase(std::vector<const GSheetCell*> cells);

private:
    static constexpr long long kMaxInt = 0x7fffffff;
    static Row::const_iterator lowerColumn(const Row& row, long long column) {
        return std::lower_bound(row.begin(), row.end(), column,
                                [](const Position& p, long long c) { return p.column < c; });
    }

    Rows rows_;
};
