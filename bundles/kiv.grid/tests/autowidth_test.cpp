// A grid's auto width: the stretched last column fits the widest text shown, in a short grid
// measured whole and in a long one once the row with that text has come into view.

#include <gtest/gtest.h>

#include <string>

#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "viewtesting.h"

namespace {

using kiv::grid::RowAxis;

const std::string kWide(60, 'W');

class AutoWidth : public gridtest::ViewTest {
protected:
    // Rows "row i" with the wide text in row wideRow, shown at 300 x 200.
    void showWith(int rows, int wideRow) {
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, rows, 300, 200, "kiv.grid.FixedLayout");
            definition.at("grids")
                .at("g")
                .at("r" + std::to_string(wideRow))
                .at("name")
                .setValueByName("text", kWide);
        });
        if (HasFatalFailure()) return;
        showAt(300, 200);
    }
    // The stretched column, the one the auto width widens.
    int columnWidth() { return grid()->columnAxis().width(grid()->rowAxis().widest()); }
    void scrollTo(int row) {
        kiv::grid::RowItem* item = grid()->rowAxis().topRow(row);
        ASSERT_NE(item, nullptr);
        grid()->setScrollPos(-1, item->position);
    }
};

TEST_F(AutoWidth, TheColumnFitsTheWidestTextOnceItsRowIsShown) {
    showWith(1, 0);
    const int fitted = columnWidth();
    ASSERT_GT(fitted, 300);
    const int longGrid = RowAxis::kMeasuredRows * 3;
    struct Case {
        const char* name;
        int rows;
        int wideRow;
    };
    const Case cases[] = {
        {"short grid, last row", 40, 39},
        {"long grid, first page", longGrid, 2},
        {"long grid, between the samples far below", longGrid, longGrid / 2 + 1},
        {"long grid, last row", longGrid, longGrid - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showWith(c.rows, c.wideRow);
        ASSERT_FALSE(HasFatalFailure());
        scrollTo(c.wideRow);
        EXPECT_EQ(columnWidth(), fitted);
        // Scrolling back keeps the width the text needed.
        grid()->setScrollPos(-1, 0);
        EXPECT_EQ(columnWidth(), fitted);
    }
}

TEST_F(AutoWidth, AShortGridFitsItsWidestTextAtTheFirstPaint) {
    showWith(1, 0);
    const int fitted = columnWidth();
    showWith(RowAxis::kMeasuredRows, RowAxis::kMeasuredRows - 1);
    EXPECT_EQ(columnWidth(), fitted);
}

}  // namespace
