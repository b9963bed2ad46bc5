// The view-model core over a test data model: selection by select mode, the keys that move
// the current row, the selection's row objects, and what the core lets go of when rows and
// grids go.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>
#include <vector>

#include "coredoubles.h"
#include "gridtesting.h"
#include "gridviewdouble.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/viewmodelcore.h"

using kiv::grid::CellRef;
using kiv::grid::Grid;
using kiv::grid::RowItem;
using kiv::grid::ViewModelCore;
using kiv::grid::Viewport;

namespace {

// Fixture for a core without an owner component, over five rows "r0" to "r4" in one grid. The
// tests act on the core directly and read the outcome from its selection, current cell and hover,
// and from what the model and view doubles noted.
class ViewModelCoreTest : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        core = std::make_unique<ViewModelCore>(nullptr);
        core->setDataModel(&model);
        core->setGridView(&view);
        auto& t = core->templates().recordTemplate("t");
        // The field has no cell type; the one test that needs an editor sets the field again with
        // a type.
        t.setField("name", 0, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < 5; ++i) model.rows().push("r" + std::to_string(i));
        grid = std::make_unique<Grid>("g", core.get());
        grid->setSizeHints(300, 400, 0, 0, 0);
        grid->place({0, 0, 299, 399});
    }
    // The grid was made with a pointer to the core, so it goes first. A test may already have
    // dropped it, and then the reset does nothing.
    void TearDown() override {
        grid.reset();
        core.reset();
        GridTest::TearDown();
    }

    // Looked up anew at each call, so an index names whichever row stands there now; after a
    // removal that is another row.
    RowItem* row(int i) { return grid->rowAxis().topRow(i); }
    CellRef cell(int i, const std::string& field = "name") {
        CellRef c;
        c.grid = grid.get();
        c.row = row(i);
        c.field = field;
        return c;
    }
    std::vector<RowItem*> selectedRows() const {
        std::vector<RowItem*> rows;
        for (const auto& [row, c] : core->selection()) rows.push_back(c.row);
        return rows;
    }

    gridtest::CoreModel model;
    gridtest::GridViewDouble view;
    std::unique_ptr<ViewModelCore> core;
    std::unique_ptr<Grid> grid;
    const Viewport viewport{0, 0, 300, 400};
};

// Three rows are selected in turn under each mode: mode 1 keeps all three, mode 0 just one, mode 2
// none. The calls succeed and the grid takes the focus in all three modes.
TEST_F(ViewModelCoreTest, SelectModesDecideHowManyRowsStaySelected) {
    struct Case {
        int mode;
        size_t selected;
    };
    for (const Case& c : {Case{1, 3}, Case{0, 1}, Case{2, 0}}) {
        SCOPED_TRACE(c.mode);
        // Without this the rows selected under one mode would still be there when the next is
        // counted.
        core->resetFocus();
        grid->setSelectMode(c.mode);
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(core->selectCell(cell(i)));
        EXPECT_EQ(core->selection().size(), c.selected);
        EXPECT_EQ(core->focusedGrid(), grid.get());
    }
}

TEST_F(ViewModelCoreTest, ACellWithoutGridOrRowSelectsNothing) {
    CellRef none;
    EXPECT_FALSE(core->selectCell(none));
    EXPECT_EQ(core->focusedGrid(), nullptr);
}

// A true answer from selectCell() therefore does not mean that a row was selected. The model is
// not told of a new current row either.
TEST_F(ViewModelCoreTest, ADisabledRowIsNotSelectedButTheGridTakesTheFocus) {
    model.disabledRows.insert("r1");
    EXPECT_TRUE(core->selectCell(cell(1)));
    EXPECT_TRUE(core->selection().empty());
    EXPECT_EQ(core->focusedGrid(), grid.get());
    EXPECT_TRUE(model.currents.empty());
}

// From row 0 the step passes over r1 and r2 and lands on r3; the step back passes over them again
// to r0. The model is told of the row with no field after the colon.
TEST_F(ViewModelCoreTest, FocusNextRowSkipsDisabledRowsAndEmptiesTheField) {
    model.disabledRows = {"r1", "r2"};
    ASSERT_TRUE(core->selectCell(cell(0)));
    ASSERT_EQ(core->current().row, row(0));
    EXPECT_TRUE(core->focusNextRow(viewport));
    EXPECT_EQ(core->current().row, row(3));
    EXPECT_EQ(core->current().field, "");
    EXPECT_EQ(selectedRows(), std::vector<RowItem*>{row(3)});
    EXPECT_EQ(model.currents.back(), "r3:");
    EXPECT_GE(view.updates, 1);
    EXPECT_TRUE(core->focusPreviousRow(viewport));
    EXPECT_EQ(core->current().row, row(0));
}

TEST_F(ViewModelCoreTest, FocusNextRowStopsAtTheLastEnabledRow) {
    model.disabledRows = {"r4"};
    ASSERT_TRUE(core->selectCell(cell(3)));
    // Only the disabled r4 is left below, so the move is refused and the current row stays at r3.
    EXPECT_FALSE(core->focusNextRow(viewport));
    EXPECT_EQ(core->current().row, row(3));
}

// A long grid scrolled far down, its rows made as they were reached: the focus steps through
// the list's entries to the model's next rows, passing over a disabled one, and back.
TEST_F(ViewModelCoreTest, FocusStepsFollowTheModelsRowsInALongGrid) {
    const int rows = kiv::grid::RowAxis::kMeasuredRows * 3;
    // Starts at 5 because SetUp has pushed r0 to r4 already.
    for (int i = 5; i < rows; ++i) model.rows().push("r" + std::to_string(i));
    const int first = 2000;
    // At 22 a row, row 2000 begins at 44000, so the grid is scrolled to it without passing through
    // the rows before.
    grid->setScrollPos(-1, first * 22);
    kiv::grid::RowAxis& axis = grid->rowAxis();
    // Fewer than half of the rows may have been made by now, otherwise the test would not cover
    // rows made as they are reached. The same check at the end shows that the steps did not make
    // the rest.
    ASSERT_LT(axis.madeTopRows(), rows / 2);
    model.disabledRows = {"r" + std::to_string(first + 2)};
    const Viewport scrolled{0, 0, 300, 400};
    ASSERT_TRUE(core->selectCell(cell(first)));
    // Row 2002 is disabled, so the steps from 2000 land on 2001, 2003 and 2004, and the step back
    // on 2003.
    for (int i : {first + 1, first + 3, first + 4}) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(core->focusNextRow(scrolled));
        RowItem* current = core->current().row;
        ASSERT_NE(current, nullptr);
        // Both the index and the record are checked: a row made late must stand at the right place
        // and also hold the model's object for that place.
        EXPECT_EQ(current->childIndex, i);
        EXPECT_EQ(current->object.record().keyword(), "r" + std::to_string(i));
        EXPECT_EQ(selectedRows(), std::vector<RowItem*>{current});
    }
    ASSERT_TRUE(core->focusPreviousRow(scrolled));
    EXPECT_EQ(core->current().row->childIndex, first + 3);
    EXPECT_LT(axis.madeTopRows(), rows / 2);
}

TEST_F(ViewModelCoreTest, FocusMovesAreRefusedWhileAnEditorIsCurrent) {
    kiv::IComponent* factory = make("kiv.grid.DBFactory");
    ASSERT_EQ(gridtest::callWith(factory, "registerEditor", std::string("text"), std::wstring(L"e"),
                                 std::string("kiv.gridtest.Editor")),
              kiv::RESULT_OK);
    model.factory = factory;
    // The factory was set after SetUp gave the core its model, so the model is handed over again.
    core->setDataModel(&model);
    kiv::grid::CellType type;
    type.id = "c";
    // The data type and editor name match those registered with the factory above.
    type.dataType = "text";
    type.editorName = L"e";
    core->templates().addCellType(type);
    // This is the template SetUp made; its field "name" is set again, now with a cell type that
    // has an editor.
    auto& t = *core->findRecordTemplate("t");
    t.setField("name", 0, 0, 1, 1, core->templates().cellType("c"), "", false);
    model.editableFields.insert("name");
    ASSERT_TRUE(core->selectCell(cell(0)));
    bool editable = false;
    ASSERT_EQ(core->beginEdit(*grid, *row(0), "name", editable), kiv::RESULT_OK);
    EXPECT_FALSE(core->focusNextRow(viewport));
    EXPECT_FALSE(core->focusPreviousRow(viewport));
    EXPECT_EQ(core->current().row, row(0));
    core->releaseEditor();
}

TEST_F(ViewModelCoreTest, SelectedObjectsDropRowsWhoseObjectWent) {
    grid->setSelectMode(1);
    for (int i : {0, 3, 4}) ASSERT_TRUE(core->selectCell(cell(i)));
    // The later row goes first: removing index 3 before would move r4 there, and index 4 would no
    // longer exist.
    model.rows().remove(4u);
    model.rows().remove(3u);
    std::vector<kiv::data::RecordRef> objects;
    // The grid was not told of the removals. Asking for the objects is what drops the two rows,
    // from the answer and from the selection itself, leaving r0 in both.
    EXPECT_TRUE(core->selectedObjects(objects));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects.front()->keyword(), "r0");
    EXPECT_EQ(core->selection().size(), 1u);
}

TEST_F(ViewModelCoreTest, AFreedHoveredAndSelectedRowIsForgotten) {
    grid->setSelectMode(1);
    ASSERT_TRUE(core->selectCell(cell(0)));
    ASSERT_TRUE(core->selectCell(cell(1)));
    CellRef hover = cell(1);
    // cell() fills in the grid, row and field but no hit, so the hover is marked as being on a row
    // by hand.
    hover.rowHit = true;
    core->setHover(hover);
    ASSERT_TRUE(grid->rowAxis().removeChild(nullptr, 1));
    EXPECT_EQ(core->hover().row, nullptr);
    EXPECT_EQ(core->selection().size(), 1u);
    QImage image(300, 400, QImage::Format_ARGB32);
    QPainter painter(&image);
    // The pixels are not looked at. Both paints run because they work from the selection and the
    // hover, which must no longer lead to the freed row.
    core->paintSelection(viewport, painter);
    core->paintHoverHighlight(painter);
    std::vector<kiv::data::RecordRef> objects;
    EXPECT_TRUE(core->selectedObjects(objects));
    EXPECT_EQ(objects.size(), 1u);
}

// Destroying a grid has to clear every reference the core holds to it: focus, hover, current cell,
// selection and the lookup by id. Later calls then answer false instead of following a dead
// pointer.
TEST_F(ViewModelCoreTest, AGoneGridLeavesNoFocusBehind) {
    ASSERT_TRUE(core->selectCell(cell(0)));
    core->setHover(cell(1));
    grid.reset();
    EXPECT_EQ(core->focusedGrid(), nullptr);
    EXPECT_EQ(core->hover().grid, nullptr);
    EXPECT_EQ(core->current().grid, nullptr);
    EXPECT_TRUE(core->selection().empty());
    EXPECT_EQ(core->findGrid("g"), nullptr);
    std::vector<kiv::data::RecordRef> objects;
    EXPECT_FALSE(core->selectedObjects(objects));
    EXPECT_FALSE(core->updateSelectionRects(viewport));
}

TEST_F(ViewModelCoreTest, ResetGridsDropsTheRowsAndTheFocus) {
    ASSERT_TRUE(core->selectCell(cell(0)));
    EXPECT_TRUE(core->resetGrids());
    EXPECT_EQ(core->focusedGrid(), nullptr);
    // The grid itself lives on and the model still has its five rows, but the axis holds none
    // after the reset.
    EXPECT_EQ(grid->rowAxis().topRow(0), nullptr);
}

}  // namespace
