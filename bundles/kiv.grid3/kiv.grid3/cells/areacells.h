#pragma once
// The cell table of a grid area: cells placed at a column and row, spanning columns and rows,
// showing a fixed text or an image in their own style; their row-major order and the area's
// extent; the reading of cells and preset sizes from area records; and the size arithmetic of
// area cells and merged regions.

#include <QList>
#include <QSizeF>
#include <QVariant>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiv.grid3/value/cellstyle.h"

class QPainter;

namespace G3 {
class IController;
}

class GCellTable;

class GCell {
public:
    enum Type { None = 0, Text = 1, Image = 2 };

    // Type 1: the text in the style; type 2: the image named by the text, fitted.
    void draw(G3::IController* controller, QPainter* painter, const QSizeF& size);
    // The tool-tip value: the text, or an empty image for an image cell.
    void appendValue(G3::IController* controller, QList<QVariant>& values) const;
    // Whether a text cell's text had to be elided at that size.
    bool textOverflows(G3::IController* controller, const QSizeF& size);

    std::wstring id;
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
    std::wstring text;
    int type = None;
    bool first = false;
    GCellStyle style;
    GCellTable* owner = nullptr;
};

class GCellTable {
public:
    GCellTable() = default;
    virtual ~GCellTable();
    GCellTable(const GCellTable&) = delete;
    GCellTable& operator=(const GCellTable&) = delete;

    // Deletes every cell and empties the order.
    void clearCells();
    // The extent, then the order by (row, column), stable for cells at one position; the first
    // cell of the order is marked first.
    void computeExtent();

    std::wstring name;
    int columnCount = 0;
    int rowCount = 0;
    std::map<std::wstring, std::unique_ptr<GCell>> cells;
    std::vector<std::wstring> order;
};

// Sizes along one axis: an index's own size, else the default.
struct GSizeTable {
    float at(int index) const;
    // The largest index with a size of its own; -1 without one.
    int lastCustomIndex() const;

    std::map<int, float> sizes;
    float defaultSize = 0;
};

// A merged range of the grid engine.
struct GMergedRegion {
    int x = 0;
    int y = 0;
    int w = 1;
    int h = 1;
    bool contains(int a, int b) const { return x <= a && a < x + w && y <= b && b < y + h; }
};

// Offsets of the current cell inside a region or area cell, and the whole size.
struct GCellGeometry {
    double columnOffset = 0;
    double rowOffset = 0;
    double width = 0;
    double height = 0;
};

// The limits an area record's cell must keep: positions 0..9999, spans 1..1000.
constexpr int kMaxCellPosition = 9999;
constexpr int kMaxCellSpan = 1000;

// Reads "x", "y" of "position", "width", "height" and the style; the id gains "_" and a new
// GUID. False, the cell not to be added, for a position or span outside the limits.
bool readAreaCell(GCell& cell, const kiv::data::Record& record);

// The "presize" list of an area record: per index (perIndex, or more than one item) each item
// above the minimum sets the preset size of key index + 1; a single item sets the default.
void readPresize(const kiv::data::Record& area, bool perIndex, float minimumSize,
                 float& defaultSize, std::map<int, float>& presets);

// The first region, in map order, holding the column a and row b; null when none does.
template <typename RegionMap>
const GMergedRegion* findMergedRegion(const RegionMap& regions, int a, int b) {
    for (const auto& entry : regions) {
        if (entry.second.contains(a, b)) return &entry.second;
    }
    return nullptr;
}

// Columns from the primary sizes at x + i + base, rows from the secondary table at
// viewOffset + y + j - row (the vertical variant swaps the roles). True for a region of more
// than one column or row.
bool mergedRegionGeometry(const GMergedRegion& region, int base, int column, int row,
                          int viewOffset, const GSizeTable& primary, const GSizeTable& secondary,
                          GCellGeometry& out);
bool mergedRegionGeometryVertical(const GMergedRegion& region, int base, int column, int row,
                                  int viewOffset, const GSizeTable& primary,
                                  const GSizeTable& secondary, GCellGeometry& out);
// Columns from the primary sizes from base, rows from the secondary table keyed from 1 (the
// vertical variant swaps the axes). True when both sizes are above 0.0001.
bool areaCellGeometry(const GCell& cell, int base, const GSizeTable& primary,
                      const GSizeTable& secondary, GCellGeometry& out);
bool areaCellGeometryVertical(const GCell& cell, int base, const GSizeTable& primary,
                              const GSizeTable& secondary, GCellGeometry& out);
// The area's rows (vertical) or columns from start: their own sizes, or count × default.
float areaExtentSize(const GCellTable& area, const GSizeTable& sizes, bool vertical, int start);
