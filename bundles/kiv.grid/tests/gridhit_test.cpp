// Hit tests and cell placement of a laid-out grid: rows, cells, the header and column
// separators, also inside a cell that spans columns.

#include <gtest/gtest.h>

#include <memory>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowitem.h"

using kiv::grid::Grid;
using kiv::grid::GridHit;
using kiv::grid::GridQuery;

namespace {

class GridHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.model = &model;
        auto& t = owner.addTemplate("t");
        // Axis columns 1 and 2 (32..112..192) under "wide", column 3 (192..272) "last".
        t.setField("wide", 0, 0, 2, 1, &text, "", false);
        t.setField("last", 2, 0, 1, 1, &text, "", false);
        t.update();
        for (int i = 0; i < 3; ++i) model.rows().push("r");
        grid = std::make_unique<Grid>("g", &owner);
        grid->setSupportResize(false);
        grid->setSizeHints(400, 200, 0, 0, 0);
        grid->place({10, 20, 409, 219});
    }

    GridHit hitAt(int x, int y) {
        GridHit hit;
        last = grid->hitTest(GridQuery{0, 0, x, y}, hit);
        return hit;
    }

    kiv::grid::CellType text{"text", "string", L"", L"", L"", L""};
    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    std::unique_ptr<Grid> grid;
    bool last = false;
};

TEST_F(GridHitTest, APointInACellNamesTheRowAndTheField) {
    // Row 0 spans 18..40 below the header, grid origin (10, 20).
    GridHit hit = hitAt(10 + 220, 20 + 30);
    EXPECT_TRUE(last);
    EXPECT_TRUE(hit.inside);
    EXPECT_TRUE(hit.rowHit);
    EXPECT_TRUE(hit.cellHit);
    EXPECT_EQ(hit.field, "last");
    EXPECT_EQ(hit.row, grid->rowAxis().topRow(0));
    EXPECT_EQ(hit.cellRect.left, 10 + 192);
    EXPECT_EQ(hit.visibleRect.right, 10 + 272 - 2);
    EXPECT_EQ(hit.rowRect.left, 10 + 32);

    hit = hitAt(10 + 220, 20 + 18 + 22 + 5);
    EXPECT_EQ(hit.row, grid->rowAxis().topRow(1));

    hit = hitAt(10 + 220, 20 + 5);
    EXPECT_TRUE(hit.header);
    EXPECT_EQ(hit.row, nullptr);

    hitAt(5, 25);
    EXPECT_FALSE(last);
}

TEST_F(GridHitTest, ASeparatorInsideASpanningCellIsCleared) {
    struct Case {
        int x;
        bool onSeparator;
    } cases[] = {
        {112, false},               // inside "wide", more than 7 pixels from its sides
        {110, false}, {190, true},  // at the end of "wide"
        {194, true},                // the start of "last"
        {272, true},                // the end of "last"
        {150, false},
    };
    for (const Case& c : cases) {
        GridHit hit = hitAt(10 + c.x, 20 + 30);
        EXPECT_EQ(hit.onSeparator, c.onSeparator) << c.x;
    }
}

TEST_F(GridHitTest, LocatingACellGivesItsRectangles) {
    GridHit hit;
    kiv::grid::RowItem* row = grid->rowAxis().topRow(2);
    ASSERT_TRUE(grid->locateCell(0, 0, row, "wide", hit));
    EXPECT_TRUE(hit.cellHit);
    EXPECT_EQ(hit.cellRect.left, 10 + 32);
    EXPECT_EQ(hit.cellRect.right, 10 + 191);
    EXPECT_EQ(hit.cellRect.top, 20 + 18 + 44);
    EXPECT_EQ(hit.rowRect.top, 20 + 18 + 44);
    EXPECT_FALSE(grid->locateCell(0, 0, nullptr, "wide", hit));
}

TEST_F(GridHitTest, OffsetsBringACellIntoView) {
    for (int i = 0; i < 20; ++i) model.rows().push("more");
    grid->relayout();
    kiv::grid::RowItem* row = grid->rowAxis().topRow(20);
    int x = 0;
    int y = 0;
    ASSERT_TRUE(grid->offsetsForCell(row, "last", 0, 0, x, y));
    EXPECT_EQ(x, -1);
    // Row 20 ends at 21 * 22 = 462 in the scrolling list; the room is 200 - 18.
    EXPECT_EQ(y, 462 - 182);
    EXPECT_FALSE(grid->offsetsForCell(grid->rowAxis().topRow(0), "last", 0, 0, x, y));
    int offset = 0;
    EXPECT_TRUE(grid->rowAxis().offsetsForRow(row, 16, grid->rowTrack(), offset));
    EXPECT_EQ(offset, 462 - 182 + 16);
}

}  // namespace

namespace {

TEST_F(GridHitTest, ClicksGoToTheModelAndTheCore) {
    kiv::grid::RowItem* row = grid->rowAxis().topRow(1);
    EXPECT_EQ(grid->cellClicked(5, 6, 2, true, row, "last"), kiv::RESULT_OK);
    EXPECT_EQ(grid->cellClicked(5, 6, 1, true, row, "last"), kiv::RESULT_OK);
    EXPECT_EQ(model.journal, (std::vector<std::string>{"menu last 5,6", "activate last"}));

    EXPECT_EQ(grid->cellClicked(5, 6, 1, false, row, "wide"), kiv::RESULT_OK);
    EXPECT_EQ(owner.edits, std::vector<std::string>{"wide"});
    EXPECT_EQ(owner.currentChanges, 0);
    owner.beginAnswer = kiv::RESULT_NONE;
    owner.editable = false;
    EXPECT_EQ(grid->cellClicked(5, 6, 1, false, row, "wide"), kiv::RESULT_NONE);
    EXPECT_EQ(owner.currentChanges, 1);

    EXPECT_EQ(grid->cellClicked(5, 6, 4, true, row, "wide"), kiv::RESULT_NONE);
    EXPECT_EQ(grid->cellClicked(5, 6, 1, true, row, ""), kiv::RESULT_NONE);
    EXPECT_EQ(grid->cellClicked(5, 6, 1, true, nullptr, "wide"), kiv::RESULT_NONE);
    EXPECT_EQ(model.journal.size(), 2u);

    EXPECT_TRUE(grid->reportActivation(row, "wide"));
    model.activateAnswer = kiv::RESULT_NONE;
    EXPECT_FALSE(grid->reportActivation(row, "wide"));
}

TEST_F(GridHitTest, TheNextCellRunsThroughFieldsAndThenRows) {
    grid->rowAxis().rebuildLists();
    kiv::grid::RowItem* first = grid->rowAxis().topRow(0);
    kiv::grid::RowItem* second = grid->rowAxis().topRow(1);
    struct Case {
        kiv::grid::RowItem* row;
        const char* field;
        kiv::grid::RowItem* nextRow;
        const char* nextField;
        bool found;
    } cases[] = {
        {first, "", first, "wide", true},
        {first, "wide", first, "last", true},
        {first, "last", second, "wide", true},
        {grid->rowAxis().topRow(2), "last", nullptr, "", false},
    };
    for (const Case& c : cases) {
        kiv::grid::RowItem* next = nullptr;
        std::string field;
        EXPECT_EQ(grid->rowAxis().cellAfter(c.row, c.field, next, field), c.found) << c.field;
        EXPECT_EQ(next, c.nextRow) << c.field;
        EXPECT_EQ(field, c.nextField) << c.field;
    }
    EXPECT_EQ(grid->rowAxis().nextRow(first), second);
    EXPECT_EQ(grid->rowAxis().previousRow(second), first);
    EXPECT_EQ(grid->rowAxis().previousRow(first), nullptr);
    EXPECT_EQ(grid->rowAxis().nextRow(grid->rowAxis().topRow(2)), nullptr);
}

}  // namespace
