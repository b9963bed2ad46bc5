/*
 * Checks how area cells are read from records, sorted, measured and placed. Records built by
 * placeCell and presizeRecord go through the readers, while the tests of order and extent fill a
 * GCellTable through addCell. Those tests call computeExtent after the last cell is added and
 * before they look at the order, the counts or a size. The geometry tests pair a cell or a merged
 * region with two GSizeTable objects, whose own entries override a default size.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "kiv.grid3/cells/areacells.h"
#include "kiv/data/record.h"

namespace {

using kiv::data::Record;

void placeCell(Record& record, int x, int y) {
    Record& position =
        record.at("position").isValid() ? record.at("position") : record.push("position");
    position.setValueByName("x", x);
    position.setValueByName("y", y);
}

// The table owns the cell, and the returned reference lasts as long as its entry. Adding another
// cell under the same id destroys the first one and leaves its reference dangling.
GCell& addCell(GCellTable& table, const std::wstring& id, int x, int y, int w = 1, int h = 1) {
    auto cell = std::make_unique<GCell>();
    cell->id = id;
    cell->x = x;
    cell->y = y;
    cell->w = w;
    cell->h = h;
    cell->owner = &table;
    GCell& added = *cell;
    table.cells[id] = std::move(cell);
    return added;
}

TEST(AreaCells, ARecordWithoutSpansTakesOneColumnAndRowAndAFreshId) {
    GCell first;
    GCell second;
    Record record("cell");
    placeCell(record, 3, 4);
    ASSERT_TRUE(readAreaCell(first, record));
    ASSERT_TRUE(readAreaCell(second, record));
    EXPECT_EQ(first.x, 3);
    EXPECT_EQ(first.y, 4);
    EXPECT_EQ(first.w, 1);
    EXPECT_EQ(first.h, 1);
    EXPECT_EQ(first.id.front(), L'_');
    EXPECT_NE(first.id, second.id);
}

TEST(AreaCells, TheReaderRefusesPositionsAndSpansOutsideTheLimits) {
    const struct {
        int x, y, w, h;
        // Positions run from 0 to 9999 and spans from 1 to 1000: the accepted cases sit on both
        // ends, and each refused case has one value a single step outside.
        bool accepted;
    } cases[] = {{0, 0, 1, 1, true},   {9999, 9999, 1000, 1000, true},
                 {-1, 0, 1, 1, false}, {0, 10000, 1, 1, false},
                 {0, 0, 0, 1, false},  {0, 0, 1, 1001, false}};
    for (const auto& c : cases) {
        Record record("cell");
        placeCell(record, c.x, c.y);
        record.setValueByName("width", c.w);
        record.setValueByName("height", c.h);
        GCell cell;
        EXPECT_EQ(readAreaCell(cell, record), c.accepted)
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(AreaCells, CellsSortByRowThenColumnAndTheFirstIsMarked) {
    GCellTable table;
    addCell(table, L"a", 0, 2);
    addCell(table, L"b", 5, 0, 2, 1);
    table.computeExtent();
    // The row decides before the column, so b at column 5, row 0 precedes a at column 0, row 2.
    // The counts are the furthest ends: 5 + 2 = 7 columns and 2 + 1 = 3 rows.
    ASSERT_EQ(table.order, (std::vector<std::wstring>{L"b", L"a"}));
    EXPECT_TRUE(table.cells[L"b"]->first);
    EXPECT_FALSE(table.cells[L"a"]->first);
    EXPECT_EQ(table.columnCount, 7);
    EXPECT_EQ(table.rowCount, 3);
}

TEST(AreaCells, TwoCellsAtOnePositionBothStayInIdOrder) {
    GCellTable table;
    addCell(table, L"z", 1, 1);
    addCell(table, L"m", 1, 1);
    addCell(table, L"q", 12000, 0);  // numeric order even past four digits
    table.computeExtent();
    EXPECT_EQ(table.order, (std::vector<std::wstring>{L"q", L"m", L"z"}));
}

TEST(AreaCells, ClearingEmptiesCellsAndOrder) {
    GCellTable table;
    addCell(table, L"a", 0, 0);
    table.computeExtent();
    table.clearCells();
    EXPECT_TRUE(table.cells.empty());
    EXPECT_TRUE(table.order.empty());
}

// An area record whose "presize" lists the items.
Record& presizeRecord(Record& area, std::initializer_list<std::pair<int, float>> items,
                      bool withoutValue = false) {
    // Emptied first, so that one area record can serve several calls without items left from the
    // last one.
    area.clear();
    Record& list = area.push("presize");
    for (const auto& item : items) {
        Record& entry = list.push("item");
        entry.setValueByName("index", item.first);
        if (!withoutValue) entry.setValueByName("value", item.second);
    }
    return area;
}

TEST(AreaCells, OnePresizeItemSetsTheDefaultTwoSetTheirOwnEntries) {
    Record area("area");
    float defaultSize = 4;
    std::map<int, float> presets;
    readPresize(presizeRecord(area, {{7, 12}}), false, 1, defaultSize, presets);
    EXPECT_EQ(defaultSize, 12);
    EXPECT_TRUE(presets.empty());

    // The start 1 is added to each index, so items 0 and 3 land under keys 1 and 4. The default of
    // 12 set by the call before is left alone.
    readPresize(presizeRecord(area, {{0, 10}, {2, 0.5f}, {3, 8}}), false, 1, defaultSize, presets);
    EXPECT_EQ(presets, (std::map<int, float>{{1, 10}, {4, 8}}));  // 0.5 is under the minimum

    std::map<int, float> single;
    // With the flag on, even a lone item becomes an own entry, here at 5 + 1 = 6, instead of the
    // new default.
    readPresize(presizeRecord(area, {{5, 9}}), true, 1, defaultSize, single);
    EXPECT_EQ(single, (std::map<int, float>{{6, 9}}));

    std::map<int, float> none;
    readPresize(presizeRecord(area, {{1, 9}, {2, 9}}, true), false, 1, defaultSize, none);
    EXPECT_TRUE(none.empty());
}

TEST(AreaCells, ExtentWithoutOwnSizesIsCountTimesDefault) {
    GCellTable table;
    addCell(table, L"a", 0, 0, 2, 3);
    table.computeExtent();
    GSizeTable sizes;
    sizes.defaultSize = 5;
    EXPECT_EQ(areaExtentSize(table, sizes, true, 1), 15);
    sizes.sizes = {{1, 2}, {3, 7}};
    EXPECT_EQ(sizes.lastCustomIndex(), 3);
    EXPECT_EQ(areaExtentSize(table, sizes, true, 1), 2 + 5 + 7);
    // Two columns from start 4 both lie after index 3, so each counts as the default 5; from start
    // 1 they would give 2 + 5.
    EXPECT_EQ(areaExtentSize(table, sizes, false, 4), 10);  // past the last own size
}

TEST(AreaCells, MergedRegionsAreFoundInsideOnly) {
    std::map<int, GMergedRegion> regions{{1, {2, 1, 3, 2}}, {2, {0, 0, 10, 10}}};
    // Both regions cover this position, and the one with key 1 is returned.
    EXPECT_EQ(findMergedRegion(regions, 4, 2), &regions[1]);
    EXPECT_EQ(findMergedRegion(regions, 5, 1), &regions[2]);  // the right edge column x + w
    EXPECT_EQ(findMergedRegion(regions, 10, 0), nullptr);
}

TEST(AreaCells, RegionGeometryGivesTheSpanAndTheCurrentCellsOffset) {
    GSizeTable columns;
    columns.defaultSize = 10;
    columns.sizes = {{3, 20}};
    GSizeTable rows;
    rows.defaultSize = 5;
    GCellGeometry geometry;
    EXPECT_TRUE(mergedRegionGeometry({2, 0, 3, 2}, 0, 3, 1, 1, columns, rows, geometry));
    EXPECT_EQ(geometry.width, 10 + 20 + 10);
    // The offset leads back from the current column 3 to the region's first column 2, whose width
    // is 10, hence the minus sign.
    EXPECT_EQ(geometry.columnOffset, -10);
    EXPECT_EQ(geometry.height, 10);
    EXPECT_EQ(geometry.rowOffset, -5);
    EXPECT_FALSE(mergedRegionGeometry({2, 0, 1, 1}, 0, 9, 9, 0, columns, rows, geometry));
    EXPECT_EQ(geometry.columnOffset, 0);
}

TEST(AreaCells, CellGeometrySumsFromTheAreaStart) {
    GCell cell;
    cell.x = 1;
    cell.y = 1;
    cell.w = 2;
    GSizeTable columns;
    columns.defaultSize = 10;
    columns.sizes = {{2, 30}};
    GSizeTable rows;
    rows.defaultSize = 4;
    rows.sizes = {{2, 6}};
    GCellGeometry geometry;
    // With the area starting at 1, y = 1 means row 2: its own size 6 is the height, and row 1
    // before it gives the offset 4.
    EXPECT_TRUE(areaCellGeometry(cell, 1, columns, rows, geometry));
    EXPECT_EQ(geometry.columnOffset, 10);
    EXPECT_EQ(geometry.width, 30 + 10);
    EXPECT_EQ(geometry.rowOffset, 4);
    EXPECT_EQ(geometry.height, 6);
    // The axes swap: x and w now run along the rows, and y picks column 2 with its size of 30.
    EXPECT_TRUE(areaCellGeometryVertical(cell, 1, columns, rows, geometry));
    EXPECT_EQ(geometry.width, 6 + 4);
    EXPECT_EQ(geometry.height, 30);
}

}  // namespace
