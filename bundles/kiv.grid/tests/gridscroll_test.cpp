// A grid inside a grid view over a record data model: its own scroll bars (made as children
// of the view, ranged by the plan, moving the rows through the run-later queue), scrolling to
// rows and cells, selecting rows by procedure, cell editors made for a caller, and the
// current editor placed over its cell by the grid's paint.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>
#include <string>

#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/engine/scrollbarplan.h"
#include "kiv.grid/ieditor.h"
#include "kiv.gui/input/irangecontrols.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/eventslotweakhandle.h"
#include "kivtest/runlaterhost.h"
#include "viewtesting.h"

using kiv::RESULT_NONE;
using kiv::RESULT_OK;

namespace {

// Shows one long grid and drives it from two sides: directly through the engine, and by named
// procedures on its component, which take a row's serial as its handle. A scroll request changes
// the bar first, and the bar's signal moves the rows through the run-later queue, so a test must
// call kiv_runlater_run before it reads the scroll offset. Tests of the editor's place also
// process the Qt events, because the paint is what moves or hides the editor's widget.
class GridScroll : public gridtest::ViewTest {
protected:
    // 100 rows of 22 pixels in a 300 x 200 grid; every row also has a field "line" edited by
    // the text editor.
    void SetUp() override {
        ViewTest::SetUp();
        show([&](kiv::data::Record& definition) {
            kiv::IComponent* factory = dataModel->dbFactory();
            // The editor is registered under the name "line", the same name the cell type "c2"
            // gives for its editor just below.
            ASSERT_EQ(gridtest::callWith(factory, "registerEditor", std::string("string"),
                                         std::wstring(L"line"), std::string("kiv.grid.TextEditor")),
                      RESULT_OK);
            ASSERT_EQ(dataModel->addCellType("c2", "string", L"text", L"", kiv::data::Record(),
                                             L"line", L"", kiv::data::Record()),
                      RESULT_OK);
            // Both maps tie the record's "text" to the property "value", so the render and the
            // editor read the same text. The editor tests depend on this when they ask for
            // "value".
            dataModel->setRenderValueMap("c2", "text", "value");
            dataModel->setEditorValueMap("c2", "text", "value");
            kiv::IComponent* t = nullptr;
            ASSERT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "setField", std::string("line"), 1, 0, 1, 1,
                                         std::string("c2"), std::string(""), 0),
                      RESULT_OK);
            ASSERT_EQ(gridtest::callWith(t, "update"), RESULT_OK);
            fillDefinition(definition, kRows, 300, 200, "kiv.grid.FixedLayout");
            kiv::data::Record& rows = definition.get("grids").get("g");
            for (int i = 0; i < kRows; ++i)
                rows.get("r" + std::to_string(i))
                    .push("line")
                    .setValueByName("text", "line " + std::to_string(i));
        });
        showAt(400, 300);
        component = grid()->component();
    }

    // A top-level row, or null for an index outside 0 to 99. serial() uses the result unchecked,
    // so its index must be in range.
    kiv::grid::RowItem* row(int i) { return grid()->rowAxis().topRow(i); }
    unsigned long long serial(int i) { return row(i)->serial(); }
    kiv::gui::IScrollBar* bar(bool vertical) {
        auto& bars = grid()->scrollBars();
        return kiv::gui::IScrollBar::cast(vertical ? bars.vertical() : bars.horizontal());
    }
    int barValue(bool vertical) {
        int value = -1;
        bar(vertical)->value(value);
        return value;
    }
    // Whether the row lies wholly inside the grid's scrolling rows on screen.
    bool rowShown(int i) {
        kiv::grid::GridHit hit;
        const kiv::grid::Viewport at = widget->viewport();
        const kiv::grid::Grid& g = *grid();
        // The hit is read only if the cell was located. The row's top must also lie below the
        // frozen end, so a row partly under the header does not count as shown.
        return grid()->locateCell(at.scrollX, at.scrollY, row(i), "name", hit) &&
               hit.rowRect.bottom <= g.rect().bottom - at.scrollY &&
               hit.rowRect.top >= g.rect().top - at.scrollY + g.rowTrack().frozenEnd();
    }

    static constexpr int kRows = 100;
    kivtest::RunLaterHost host;
    kiv::IComponent* component = nullptr;
};

TEST_F(GridScroll, TheBarsFollowThePlanAndMoveTheRows) {
    kiv::grid::Grid& g = *grid();
    ASSERT_NE(bar(true), nullptr);
    ASSERT_NE(bar(false), nullptr);
    EXPECT_TRUE(g.scrollBars().verticalShown());
    EXPECT_FALSE(g.scrollBars().horizontalShown());
    const kiv::grid::ScrollBarPlan plan = g.scrollBarPlan();
    int maximum = 0;
    bar(true)->maximum(maximum);
    EXPECT_EQ(maximum, plan.verticalMaximum);
    int left = 0, top = 0, width = 0, height = 0;
    bar(true)->geometry(left, top, width, height);
    // The bar is 16 pixels wide at the right edge, from 300 - 16 = 284. It starts below the frozen
    // part and not at the grid's top, so its height is 200 less that part.
    EXPECT_EQ(left, 300 - 16);
    EXPECT_EQ(top, g.rowTrack().frozenEnd());
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 200 - g.rowTrack().frozenEnd());
    bool visible = false;
    bar(false)->isVisible(visible);
    EXPECT_FALSE(visible);

    // The bar's signal reaches the grid through the queue: one handling moves the rows.
    ASSERT_EQ(bar(true)->setValue(50), RESULT_OK);
    // Setting the bar moves nothing yet; the rows follow when the queue runs.
    EXPECT_EQ(g.rowTrack().scrollOffset(), 0);
    kiv_runlater_run();
    EXPECT_EQ(g.rowTrack().scrollOffset(), 50);
    // With rows of 22 pixels, an offset of 50 passes rows 0 and 1 (44 pixels) and 6 pixels of row
    // 2.
    EXPECT_FALSE(rowShown(0));
}

TEST_F(GridScroll, TheWheelOverTheGridScrollsItsRowsWithinTheBarsRange) {
    // Sends one wheel step at 100,100, a point inside the grid, runs the queue and returns the new
    // offset. A positive delta scrolls up, a negative one down.
    const auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(100, 100), QPointF(100, 100), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &event);
        kiv_runlater_run();
        return grid()->rowTrack().scrollOffset();
    };
    EXPECT_EQ(wheel(120), 0);  // already at the top
    const int down = wheel(-120);
    EXPECT_GT(down, 0);
    // The offset and the bar must agree after a wheel step, or the next drag of the bar would
    // start from a stale value.
    EXPECT_EQ(down, barValue(true));
    EXPECT_LT(wheel(120), down);
    int maximum = 0;
    bar(true)->maximum(maximum);
    bar(true)->setValue(maximum);
    kiv_runlater_run();
    EXPECT_EQ(wheel(-120), maximum);  // at the bottom it stays
}

TEST_F(GridScroll, ScrollingToARowOrCellMovesTheBarOnlyWhenItIsHidden) {
    struct Case {
        const char* what;
        int row;
        const char* field;  // null: scrollToRow
        kiv::RESULT answer;
    };
    // The order matters, as each case starts from the scroll position the one before left. Row 60
    // is scrolled to once, so asking again, for the row or for its cell, answers RESULT_NONE. The
    // last case comes after a scroll up to row 2, so row 90 is off screen and the refusal is due
    // to the field.
    const Case cases[] = {
        {"a shown row", 1, nullptr, RESULT_NONE},         {"a row below", 60, nullptr, RESULT_OK},
        {"the same row again", 60, nullptr, RESULT_NONE}, {"a shown cell", 60, "line", RESULT_NONE},
        {"a cell far below", 95, "line", RESULT_OK},      {"a row above", 2, nullptr, RESULT_OK},
        {"an unknown field", 90, "nope", RESULT_NONE},
    };
    for (const Case& c : cases) {
        unsigned long long handle = serial(c.row);
        std::string field = c.field != nullptr ? c.field : "";
        const kiv::RESULT answer = c.field != nullptr
                                       ? kivtest::call(component, "scrollToCell", handle, field)
                                       : kivtest::call(component, "scrollToRow", handle);
        EXPECT_EQ(answer, c.answer) << c.what;
        kiv_runlater_run();
        if (c.answer == RESULT_OK) {
            EXPECT_TRUE(rowShown(c.row)) << c.what;
            EXPECT_EQ(grid()->rowTrack().scrollOffset(), barValue(true)) << c.what;
        }
    }
    // A number 1000 past a live serial, which stands for no row; it has to be refused and not
    // looked up by position.
    unsigned long long forged = serial(kRows - 1) + 1000;
    EXPECT_EQ(kivtest::call(component, "scrollToRow", forged), RESULT_NONE);
}

TEST_F(GridScroll, SelectRowSelectsOnAndOffScreenAndExclusiveEmptiesFirst) {
    kiv::grid::ViewModelCore& c = core();
    const auto selectRow = [&](int i, bool exclusive) {
        unsigned long long handle = serial(i);
        return kivtest::call(component, "selectRow", handle, exclusive);
    };
    ASSERT_EQ(gridtest::callWith(component, "setSelectMode", 1), RESULT_OK);
    EXPECT_EQ(selectRow(2, true), RESULT_OK);
    EXPECT_EQ(selectRow(90, false), RESULT_OK);  // off screen
    EXPECT_TRUE(c.isSelected(row(2)));
    EXPECT_TRUE(c.isSelected(row(90)));
    EXPECT_EQ(c.selection().size(), 2u);
    // selectRow is given no field, yet the selection records one for the row: "name".
    EXPECT_EQ(c.selection().at(row(90)).field, "name");
    // Exclusive does not empty the selection when the row is already in it: row 90 stays selected
    // beside row 2. Row 5 below is not selected yet, so there the two go and one remains.
    EXPECT_EQ(selectRow(2, true), RESULT_OK);  // already selected: nothing changes
    EXPECT_EQ(c.selection().size(), 2u);
    EXPECT_EQ(selectRow(5, true), RESULT_OK);
    EXPECT_EQ(c.selection().size(), 1u);
    EXPECT_TRUE(c.isSelected(row(5)));
    unsigned long long forged = serial(kRows - 1) + 1000;
    bool exclusive = true;
    // The unknown row is refused before the exclusive emptying starts, so row 5 keeps its
    // selection.
    EXPECT_EQ(kivtest::call(component, "selectRow", forged, exclusive), RESULT_NONE);
    EXPECT_TRUE(c.isSelected(row(5)));
}

TEST_F(GridScroll, CreateEditorHandsOutALoadedEditorThatIsNotCurrent) {
    struct Case {
        const char* what;
        int row;  // -1: no row
        const char* field;
        bool made;
    };
    const Case cases[] = {
        {"an editor without widget", 3, "name", false},
        {"the text editor", 3, "line", true},
        {"an unknown field", 3, "nope", false},
        {"no row", -1, "line", false},
    };
    auto* helper = kiv::grid::IEditorRenderHelper::cast(component);
    ASSERT_NE(helper, nullptr);
    for (const Case& c : cases) {
        kiv::IComponent* editor = nullptr;
        const kiv::RESULT answer =
            helper->createEditor(c.row < 0 ? 0 : serial(c.row), c.field, editor);
        EXPECT_EQ(answer, c.made ? RESULT_OK : RESULT_NONE) << c.what;
        EXPECT_EQ(editor != nullptr, c.made) << c.what;
        // An editor made for a caller must not start an edit, so the core has no current editor
        // whether or not one was made.
        EXPECT_EQ(core().currentEditor(), nullptr) << c.what;
        if (editor == nullptr) continue;
        kiv::data::Variant value;
        ASSERT_EQ(kiv::grid::IEditor::cast(editor)->getValue("value", value), RESULT_OK);
        EXPECT_EQ(value.toWString(), L"line 3");
        // The editor belongs to the caller, who has to release it.
        editor->release();
    }
}

TEST_F(GridScroll, TheGridsPaintPlacesTheCurrentEditorOverItsCell) {
    bool editable = false;
    ASSERT_EQ(core().beginEdit(*grid(), *row(1), "line", editable), RESULT_OK);
    // The queue runs first and the events after it, so that the paint which places the editor
    // comes after the work beginEdit left behind.
    kiv_runlater_run();
    QApplication::processEvents();
    auto* editor = kiv::grid::IEditor::cast(core().currentEditor());
    ASSERT_NE(editor, nullptr);
    auto* lineEdit = kiv::gui::IWidget::cast(editor->widget());
    ASSERT_NE(lineEdit, nullptr);
    kiv::grid::GridHit hit;
    ASSERT_TRUE(grid()->locateCell(0, 0, row(1), "line", hit));
    int left = 0, top = 0, width = 0, height = 0;
    lineEdit->geometry(left, top, width, height);
    EXPECT_EQ(left, hit.cellRect.left);
    EXPECT_EQ(top, hit.cellRect.top);
    // The cell's edges are inclusive, so the two sizes are counted differently: a cell from 0 to
    // 99 gives a width of 98, while one from 40 to 61 gives the full height of 22.
    EXPECT_EQ(width, hit.cellRect.right - hit.cellRect.left - 1);
    EXPECT_EQ(height, hit.cellRect.bottom - hit.cellRect.top + 1);
    bool visible = false;
    lineEdit->isVisible(visible);
    EXPECT_TRUE(visible);

    // Scrolled away, the editor's widget hides with the next paint (the line edit may end the
    // edit as it loses the focus, and go with the editor).
    kiv::ComponentWeakHandle held(editor->widget());
    unsigned long long far = serial(80);
    ASSERT_EQ(kivtest::call(component, "scrollToRow", far), RESULT_OK);
    kiv_runlater_run();
    QApplication::processEvents();
    // The handle answers null if the widget went with its editor, and then there is nothing to
    // check. Otherwise visible still holds true from above, so isVisible has to change it. Neither
    // editor nor lineEdit may be used here.
    if (kiv::IComponent* still = held.get()) {
        kiv::gui::IWidget::cast(still)->isVisible(visible);
        EXPECT_FALSE(visible);
    }
}

TEST_F(GridScroll, ResettingACellsRendersWithNotifyReloadsItsOpenEditor) {
    bool editable = false;
    ASSERT_EQ(core().beginEdit(*grid(), *row(1), "line", editable), RESULT_OK);
    auto* editor = kiv::grid::IEditor::cast(core().currentEditor());
    ASSERT_NE(editor, nullptr);
    kiv::data::RecordRef definition;
    dataModel->definition(definition);
    kiv::data::Record& cell = definition.record().get("grids").get("g").get("r1").get("line");
    for (bool notify : {false, true}) {
        SCOPED_TRACE(notify);
        cell.setValueByName("text", std::string(notify ? "second" : "first"));
        unsigned long long handle = serial(1);
        std::string field = "line";
        bool recursive = false;
        ASSERT_EQ(kivtest::call(component, "resetRenders", handle, field, notify, recursive),
                  RESULT_OK);
        kiv::data::Variant value;
        ASSERT_EQ(editor->getValue("value", value), RESULT_OK);
        EXPECT_EQ(value.toWString(), notify ? L"second" : L"line 1");
    }
}

}  // namespace
