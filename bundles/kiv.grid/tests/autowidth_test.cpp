// A grid's auto width: the stretched last column fits the widest text shown, in a short grid
// measured whole and in a long one once the row with that text has come into view, and again
// when a text or a font changes in place.

#include <gtest/gtest.h>

#include <string>

#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/istyle.h"
#include "kiv.grid/istyletable.h"
#include "kiv/capi/kiv_c.h"
#include "viewtesting.h"

namespace {

using kiv::grid::RowAxis;

const std::string kWide(60, 'W');

class AutoWidth : public gridtest::ViewTest {
protected:
    // Rows "row i" with that text in row wideRow, shown at 300 x 200; the default style's
    // point size is multiplied by fontScale.
    void showWith(int rows, int wideRow, const std::string& text = kWide, int fontScale = 1) {
        build([&](kiv::data::Record& definition) {
            fillDefinition(definition, rows, 300, 200, "kiv.grid.FixedLayout");
            definition.at("grids")
                .at("g")
                .at("r" + std::to_string(wideRow))
                .at("name")
                .setValueByName("text", text);
        });
        if (HasFatalFailure()) return;
        scaleFont(fontScale);
        showIn(make("kiv.grid.GridView"));
        if (HasFatalFailure()) return;
        showAt(300, 200);
    }
    void scaleFont(int scale) {
        auto* style = kiv::grid::IStyle::cast(core().styleTable()->defaultStyle());
        ASSERT_NE(style, nullptr);
        int size = 0;
        ASSERT_EQ(style->getPointSize(size), kiv::RESULT_OK);
        ASSERT_EQ(style->setPointSize(size * scale), kiv::RESULT_OK);
    }
    // The stretched column, the one the auto width widens.
    int columnWidth() { return grid()->columnAxis().width(grid()->rowAxis().widest()); }
    void scrollTo(int row) {
        kiv::grid::RowItem* item = grid()->rowAxis().topRow(row);
        ASSERT_NE(item, nullptr);
        int position = 0;
        ASSERT_TRUE(grid()->rowAxis().scrollingPosition(item, position));
        grid()->setScrollPos(-1, position);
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

// A short grid changed in place fits as a grid shown with the change from the start does.
TEST_F(AutoWidth, AShortGridWidensWhenItsTextOrFontChangesInPlace) {
    const std::string medium(14, 'W');
    struct Case {
        const char* name;
        bool longerText;
        int fontScale;
    };
    const Case cases[] = {
        {"a longer text", true, 1},
        {"a larger font", false, 3},
        {"both", true, 3},
    };
    showWith(40, 5, medium);
    ASSERT_FALSE(HasFatalFailure());
    const int before = columnWidth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showWith(40, 5, c.longerText ? kWide : medium, c.fontScale);
        ASSERT_FALSE(HasFatalFailure());
        const int fitted = columnWidth();
        ASSERT_GT(fitted, before);
        showWith(40, 5, medium);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(columnWidth(), before);
        if (c.longerText) setText(5, kWide);
        ASSERT_FALSE(HasFatalFailure());
        scaleFont(c.fontScale);
        ASSERT_FALSE(HasFatalFailure());
        kiv_runlater_run();
        grid()->setScrollPos(-1, 0);
        EXPECT_EQ(columnWidth(), fitted);
    }
}

}  // namespace
