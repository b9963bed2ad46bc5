// The grid component over an engine grid: settings by name and by procedure, rows by number
// (a forged number is refused), and redraws batched on a hand-pumped run-later queue.

#include <QColor>
#include <memory>
#include <string>
#include <vector>

#include "enginedoubles.h"
#include "gridtesting.h"
#include "gridviewdouble.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/engine/rowitem.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/callrecorder.h"
#include "kivtest/runlaterhost.h"

using gridtest::GridTest;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kivtest::call;

namespace {

// A procedure called by name with its arguments as values.
template <class... Args>
kiv::RESULT callGrid(kiv::IComponent* component, const std::string& name, Args... args) {
    // Arguments are copied here, so this suits literals and plain inputs only. A procedure that
    // writes a result back is called through call itself, as topRow does, or the result would end
    // up in the copy.
    return call(component, name, args...);
}

// One grid of 300 by 200 with a single field "name" and the rows r0 to r2. Tests drive it through
// its component, mostly by procedure or property name, and check the effect on the engine grid
// behind it.
class GridComponent : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // The owner's pointers, the template and the rows are all in place before the grid is
        // constructed, because the grid turns to its owner for them.
        owner.model = &model;
        owner.view = &view;
        auto& t = owner.addTemplate("t");
        t.setField("name", 0, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < 3; ++i) model.rows().push("r" + std::to_string(i));
        grid = std::make_unique<kiv::grid::Grid>("g", &owner);
        component = grid->component();
        ASSERT_NE(kiv::grid::IGrid::cast(component), nullptr);
        ASSERT_EQ(callGrid(component, "setSizeHints", 300, 200, 0, 0, 0), RESULT_OK);
        // The last coordinates belong to the rectangle: 0 to 299 and 0 to 199 make the 300 by 200
        // of the size hints.
        ASSERT_EQ(callGrid(component, "layout", 0, 0, 299, 199), RESULT_OK);
    }
    // The grid goes first, while its owner, model and view still exist and before the base class
    // cleans up. The component pointer is of no use after this.
    void TearDown() override {
        grid.reset();
        GridTest::TearDown();
    }

    // Dereferenced without a check, relying on the ASSERT in SetUp that the cast succeeds.
    kiv::grid::IGrid& face() { return *kiv::grid::IGrid::cast(component); }

    // Gives 0 when there is no such row: 0 is never a row's number, and as a parent it stands for
    // the top level.
    unsigned long long topRow(int index) {
        unsigned long long row = 0;
        call(component, "topRow", index, row);
        return row;
    }

    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    gridtest::GridViewDouble view;
    // Declared after the model, owner and view so that it would be destroyed before them even
    // without TearDown.
    std::unique_ptr<kiv::grid::Grid> grid;
    kiv::IComponent* component = nullptr;
};

TEST_F(GridComponent, ColoursKeepTheirLimitsByName) {
    struct Case {
        const char* property;
        const char* key;
        unsigned int set;
        unsigned int read;
    };
    const Case cases[] = {
        {"HighlightColor", "_color", 0xFF0000FFu, 0x320000FFu},
        {"HighlightColor", "_color", 0x200000FFu, 0x200000FFu},
        {"SelectedColor", "_color", 0xFF00FF00u, 0x3200FF00u},
        {"GridColor", "_color", 0x00123456u, 0xFF123456u},
        {"BackgroundColor", "_bkColor", 0x00FFFFFFu, 0x00FFFFFFu},
    };
    // Each colour is written and read back through the same property, so the limit must show in
    // what a caller reads. The background is the exception without a limit: its alpha of 0
    // survives, while the grid line's 0 becomes 0xFF.
    for (const Case& c : cases) {
        Record in;
        in.setValueByName(c.key, c.set);
        EXPECT_EQ(component->setProperty(c.property, in, kiv::Order()), RESULT_OK) << c.property;
        Record out;
        kiv::Order order;
        ASSERT_EQ(component->getProperty(c.property, out, order), RESULT_OK) << c.property;
        unsigned int read = 0;
        EXPECT_TRUE(out.getValueByName(c.key, read)) << c.property;
        EXPECT_EQ(read, c.read) << c.property << " " << std::hex << c.set;
    }
    // The last case set a transparent background; this checks that it reached the engine's colours
    // and not just the property.
    EXPECT_EQ(grid->colors().background().alpha(), 0);

    EXPECT_EQ(callGrid(component, "setAlternateColors", 0x00FF0000u, 0x10FF0000u, true), RESULT_OK);
    EXPECT_FALSE(grid->colors().alternateOddOn());
    EXPECT_TRUE(grid->colors().alternateEvenOn());
}

TEST_F(GridComponent, SettingsByNameReachTheGrid) {
    Record mode;
    mode.setValueByName("_bMode", 1);
    EXPECT_EQ(component->setProperty("selectmode", mode, kiv::Order()), RESULT_OK);
    EXPECT_EQ(grid->selectMode(), 1);
    Record lines;
    // The horizontal switch lands on the column track and the vertical one on the row track. The
    // two values differ, so mixing them up would fail.
    lines.setValueByName("_horiGridVisiable", false);
    lines.setValueByName("_vertGridVisiable", true);
    EXPECT_EQ(component->setProperty("Visibility", lines, kiv::Order()), RESULT_OK);
    EXPECT_FALSE(grid->columnTrack().gridLinesVisible());
    EXPECT_TRUE(grid->rowTrack().gridLinesVisible());
    Record border;
    border.setValueByName("_style", 2);
    border.setValueByName("_color", 0x00102030u);
    EXPECT_EQ(component->setProperty("BorderStyle", border, kiv::Order()), RESULT_OK);
    Record out;
    kiv::Order order;
    ASSERT_EQ(component->getProperty("BorderStyle", out, order), RESULT_OK);
    unsigned int color = 0;
    out.getValueByName("_color", color);
    EXPECT_EQ(grid->borderStyle(), 2);
    // The border was given with alpha 0 and is read back opaque, like a grid line.
    EXPECT_EQ(color, 0xFF102030u);
    Record id;
    ASSERT_EQ(component->getProperty("Id", id, order), RESULT_OK);
    std::string name;
    EXPECT_TRUE(id.getValueByName("_id", name));
    EXPECT_EQ(name, "g");
    Record unknown;
    EXPECT_EQ(component->getProperty("NoSuchProperty", unknown, order), 17);

    // Size and minimum as a layout sets them: a negative minimum fixes the size.
    EXPECT_EQ(callGrid(component, "setSizeHints", 100, 50, -120, 20, 0), RESULT_OK);
    EXPECT_EQ(callGrid(component, "isFixedWidth"), RESULT_OK);
    EXPECT_EQ(callGrid(component, "isFixedHeight"), RESULT_NONE);
    Record size;
    ASSERT_EQ(component->getProperty("Size", size, order), RESULT_OK);
    int width = 0;
    size.getValueByName("_width", width);
    EXPECT_EQ(width, 120);
    Record minimum;
    ASSERT_EQ(component->getProperty("MinSize", minimum, order), RESULT_OK);
    minimum.getValueByName("_minWidth", width);
    EXPECT_EQ(width, 120);
}

// Such a component must bear every call although nothing stands behind it: some settings are
// accepted with RESULT_OK, while questions and row operations answer RESULT_NONE.
TEST_F(GridTest, AGridComponentMadeByIdHasNoGrid) {
    kiv::IComponent* component = make("kiv.grid.Grid");
    ASSERT_NE(kiv::grid::IGrid::cast(component), nullptr);
    EXPECT_FALSE(component->isReady());
    // Preset so that the check below can show a refused id() leaves the caller's string alone.
    std::string id = "kept";
    EXPECT_EQ(callGrid(component, "layout", 0, 0, 9, 9), RESULT_OK);
    EXPECT_EQ(kiv::grid::IGrid::cast(component)->id(id), RESULT_NONE);
    EXPECT_EQ(id, "kept");
    EXPECT_EQ(callGrid(component, "redraw", true), RESULT_NONE);
    EXPECT_EQ(callGrid(component, "appendChild", 0ull), RESULT_NONE);
    EXPECT_EQ(callGrid(component, "isAttached"), RESULT_NONE);
    EXPECT_EQ(callGrid(component, "setRepeatOrientation", 1), RESULT_OK);
}

// The "RefAxis" slot keeps one axis: a later axis replaces it, a component of another kind is
// refused and leaves the slot as it was, and the slot is emptied by name or by the axis.
TEST_F(GridTest, TheRefAxisSlotKeepsThePluggedAxis) {
    kiv::IComponent* component = make("kiv.grid.Grid");
    kiv::IComponent* first = make("kiv.grid.Axis");
    kiv::IComponent* second = make("kiv.grid.Axis");
    kiv::IComponent* other = make("kiv.grid.Canvas");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(other, nullptr);
    // Reads the slot and insists on exactly one entry, which is null when the slot is empty. Any
    // other count gives a pointer that equals no component and is not null, so it cannot pass for
    // an empty slot.
    auto plugged = [component] {
        std::vector<kiv::IComponent*> out;
        EXPECT_TRUE(component->getPlugs("refaxis", out));
        return out.size() == 1 ? out[0] : reinterpret_cast<kiv::IComponent*>(-1);
    };
    EXPECT_EQ(plugged(), nullptr);
    EXPECT_TRUE(component->installPlugToSlot("RefAxis", first));
    EXPECT_EQ(plugged(), first);
    EXPECT_EQ(component->getPlug("RefAxis"), first);
    // Refused for its kind, since a canvas is not an axis. The next call is refused for the slot
    // name, which has to be written exactly when installing, although getPlugs takes it in lower
    // case.
    EXPECT_FALSE(component->installPlugToSlot("RefAxis", other));
    EXPECT_FALSE(component->installPlugToSlot("refaxis", second));
    EXPECT_EQ(plugged(), first);
    // No uninstall is needed in between: the new axis takes the place of the old one.
    EXPECT_TRUE(component->installPlugToSlot("RefAxis", second));
    EXPECT_EQ(plugged(), second);
    // Removing a component that is not in the slot must leave the plugged axis there.
    component->uninstallPlugFromSlot("", other);
    EXPECT_EQ(plugged(), second);
    component->uninstallPlugFromSlot("", second);
    EXPECT_EQ(plugged(), nullptr);

    // The interface's own calls work on the same slot and follow the same rules, so their effect
    // is read with the same helper.
    auto* grid = kiv::grid::IGrid::cast(component);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->onRefAxisPlugged(first), RESULT_OK);
    EXPECT_EQ(plugged(), first);
    EXPECT_EQ(grid->onRefAxisPlugged(other), RESULT_NONE);
    EXPECT_EQ(plugged(), first);
    EXPECT_EQ(grid->onRefAxisUnplugged(first), RESULT_OK);
    EXPECT_EQ(plugged(), nullptr);
    std::vector<kiv::IComponent*> none;
    // A name that is no slot answers false, unlike an empty slot, which answers true with a null
    // entry.
    EXPECT_FALSE(component->getPlugs("Axis", none));
}

TEST_F(GridComponent, RowsByNumberAndAForgedNumberRefused) {
    const unsigned long long first = topRow(0);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(grid->row(first), grid->rowAxis().topRow(0));
    // Far beyond the numbers of the few rows made here, so it belongs to none. Each procedure has
    // to look the number up and refuse it instead of using it as a row.
    unsigned long long forged = first + 1000;
    for (const char* procedure : {"appendChild", "expandRow", "collapseRow", "toggleRow"})
        EXPECT_EQ(callGrid(component, procedure, forged), RESULT_NONE) << procedure;
    EXPECT_EQ(callGrid(component, "insertChild", forged, 0), RESULT_NONE);
    EXPECT_EQ(callGrid(component, "swapChildren", forged, 0, 1), RESULT_NONE);
    unsigned long long out = 7;
    int index = 0;
    EXPECT_EQ(call(component, "childRow", forged, index, out), RESULT_NONE);

    // The top level by the null row, kept in step with the model.
    model.rows().push("r3");
    EXPECT_EQ(callGrid(component, "appendChild", 0ull), RESULT_OK);
    EXPECT_EQ(grid->rowAxis().root().childCount(), 4);
    // With four children the last index is 3, so 4 is one past the end and must leave the count
    // alone.
    EXPECT_EQ(callGrid(component, "removeChild", 0ull, 4), RESULT_NONE);
    EXPECT_EQ(topRow(4), 0u);
    EXPECT_EQ(grid->rowAxis().root().childCount(), 4);
    // Appending keeps the numbers of the rows already there.
    EXPECT_EQ(topRow(0), first);

    // A freed row's number is refused from then on.
    model.rows().remove(0);
    EXPECT_EQ(callGrid(component, "removeChild", 0ull, 0), RESULT_OK);
    EXPECT_EQ(callGrid(component, "expandRow", first), RESULT_NONE);
    // Looking up the number of a freed row gives null, so a caller who kept it cannot reach the
    // row's memory.
    EXPECT_EQ(grid->row(first), nullptr);
}

// Rows found by their objects, refreshed from the model (a change queues a rebuild, which
// clears the hover; no change only a layout), and all rows cleared.
TEST_F(GridComponent, RowsByObjectRefreshedFromTheModelAndCleared) {
    kivtest::RunLaterHost host;
    // The unsigned suffix picks the lookup by position; at also accepts a name.
    Record& parent = model.rows().at(1u);
    parent.push("c0");
    const unsigned long long second = topRow(1);
    // The row has to be open for its child to count as an open child below.
    ASSERT_EQ(callGrid(component, "expandRow", second), RESULT_OK);
    // Kept in a variable of its own because it is asked for again after clearRows has freed the
    // row it came from.
    const kiv::data::RecordRef object = grid->rowAxis().topRow(1)->object;
    kiv::grid::RowHandle found = 0;
    EXPECT_EQ(face().rowOf(object, found), RESULT_OK);
    EXPECT_EQ(found, second);
    EXPECT_EQ(face().hasOpenChildren(object), RESULT_OK);
    const kiv::data::RecordRef childless = grid->rowAxis().topRow(0)->object;
    EXPECT_EQ(face().hasOpenChildren(childless), RESULT_NONE);
    Record elsewhere;
    // A nonzero start shows that a failed search writes 0, the number of no row, and does not
    // leave the old value behind.
    found = 7;
    EXPECT_EQ(face().rowOf(elsewhere, found), RESULT_NONE);
    EXPECT_EQ(found, 0u);
    // Runs off what expanding has queued, so that the hover clears counted below come from
    // refreshRows alone.
    kiv_runlater_run();

    struct Step {
        const char* title;
        bool addChild;
        kiv::RESULT answer;
        int childCount;
        int hoverClears;
    };
    const Step steps[] = {
        {"a child added in the model", true, RESULT_OK, 2, 1},
        {"nothing changed", false, RESULT_NONE, 2, 0},
    };
    // The second step runs on the state the first one left: the row already has both children, so
    // the same call finds no difference.
    for (const Step& step : steps) {
        if (step.addChild) parent.push("c1");
        view.hoverClears = 0;
        // The unknown number in the list is passed over and does not spoil the answer for the
        // valid one; given alone, further down, it answers RESULT_NONE.
        EXPECT_EQ(face().refreshRows({second, second + 1000}, false), step.answer) << step.title;
        // The rows are already up to date before the queue runs; just the rebuild of the layout
        // waits for it.
        EXPECT_EQ(grid->row(second)->childCount(), step.childCount) << step.title;
        kiv_runlater_run();
        EXPECT_EQ(view.hoverClears, step.hoverClears) << step.title;
    }
    EXPECT_EQ(face().refreshRows({second + 1000}, false), RESULT_NONE);

    const std::size_t freedBefore = owner.freedRows.size();
    EXPECT_EQ(callGrid(component, "clearRows"), RESULT_OK);
    EXPECT_EQ(grid->rowAxis().root().childCount(), 0);
    EXPECT_EQ(grid->row(second), nullptr);
    EXPECT_EQ(face().rowOf(object, found), RESULT_NONE);
    // The two children count although only their parents are top-level rows: clearing reports each
    // row freed, at every depth.
    EXPECT_EQ(owner.freedRows.size(), freedBefore + 5);  // three rows and two children
}

// Appends queue one rebuild until it is handled; appends after that queue the next one.
TEST_F(GridComponent, AppendsAfterAHandledRebuildQueueAnotherOne) {
    kivtest::RunLaterHost host;
    // Empties the queue first, so that each round starts with no rebuild pending.
    kiv_runlater_run();
    for (int round = 0; round < 2; ++round) {
        view.hoverClears = 0;
        // Three appends must share one rebuild, so the hover is cleared once and not three times.
        // The second round would show 0 if the first rebuild were still taken for pending after it
        // ran.
        for (int k = 0; k < 3; ++k) {
            model.rows().push("n" + std::to_string(round * 3 + k));
            EXPECT_EQ(callGrid(component, "appendChild", 0ull), RESULT_OK);
        }
        kiv_runlater_run();
        EXPECT_EQ(view.hoverClears, 1) << "round " << round;
        // The rows do not wait for the rebuild: three from SetUp plus three per round make 6, then
        // 9.
        EXPECT_EQ(grid->rowAxis().root().childCount(), 3 + 3 * (round + 1));
    }
}

// A constraint set by procedure bounds the column's sizes.
TEST_F(GridComponent, AColumnConstraintByProcedureBoundsItsWidth) {
    EXPECT_EQ(callGrid(component, "setColumnConstraint", 1, 50, 100, false), RESULT_OK);
    const int asked[] = {30, 80, 150};
    const int kept[] = {50, 80, 100};
    // The limits are 50 and 100: 30 is raised to 50, 80 passes unchanged and 150 is cut to 100.
    for (int i = 0; i < 3; ++i) {
        grid->columnAxis().setSize(1, asked[i]);
        EXPECT_EQ(grid->columnAxis().width(1), kept[i]) << asked[i];
    }
}

// A grid redrawn into a view's image leaves nothing of what the image held under it: a
// transparent grid has the view clear its rectangle first, an opaque one covers it.
TEST_F(GridComponent, ARedrawIntoAnImageLeavesNoneOfItsOldPixelsUnderTheGrid) {
    kivtest::RunLaterHost host;
    kiv_runlater_run();
    // Transparent and opaque white in turn, since the two take different ways to get rid of the
    // old pixels.
    for (const unsigned int background : {0x00FFFFFFu, 0xFFFFFFFFu}) {
        SCOPED_TRACE(background);
        EXPECT_EQ(face().setBackgroundColor(background), RESULT_OK);
        // A colour the grid is not set to paint with, so a magenta pixel found later must be left
        // over from before the redraw.
        view.image.fill(Qt::magenta);
        EXPECT_EQ(callGrid(component, "redraw", true), RESULT_OK);
        kiv_runlater_run();
        // The whole image is counted, so the grid has to cover it up to its edges.
        int stale = 0;
        for (int y = 0; y < view.image.height(); ++y)
            for (int x = 0; x < view.image.width(); ++x)
                stale += view.image.pixelColor(x, y) == QColor(Qt::magenta) ? 1 : 0;
        EXPECT_EQ(stale, 0);
    }
}

TEST_F(GridComponent, RedrawsAreBatchedIntoOneHandling) {
    kivtest::RunLaterHost host;
    kivtest::CallRecorder recorder;
    // The recorder stands for an outside listener, so the test counts the notifications that leave
    // the grid as well as the calls that reach the view.
    const kiv::EventId note("kiv.grid.notify.test.render", "!m");
    ASSERT_TRUE(recorder.addNotifySlot("onRender", note));
    ASSERT_TRUE(kiv::connectNotify(note, &recorder, "onRender", false));
    EXPECT_EQ(callGrid(component, "setSupportResize", false), RESULT_OK);
    // Handles everything queued by the set-up before the counters are cleared, or that work would
    // be counted as part of the batch.
    kiv_runlater_run();
    view.updates = view.canvases = view.hoverClears = view.repaintReports = 0;
    view.image.fill(Qt::transparent);
    // The laid-out width of the first column.
    auto firstColumn = [&] {
        // Reads the track, which holds the sizes of the last layout, and not the axis, which takes
        // a new size at once. The difference between them tells whether a layout has run; -1 means
        // the column is not there.
        for (const auto& segment : grid->columnTrack().segments())
            if (segment.index == 1) return segment.size;
        return -1;
    };

    // Two redraws, a scroll and a new column width are asked for before the queue runs once, and
    // the view must see a single update.
    EXPECT_EQ(callGrid(component, "redraw", true), RESULT_OK);
    EXPECT_EQ(callGrid(component, "redraw", false), RESULT_OK);
    EXPECT_EQ(callGrid(component, "onVertScrollChanged", 5), RESULT_OK);
    grid->columnAxis().setSize(1, 140);
    kiv_runlater_run();
    EXPECT_EQ(view.updates, 1);
    EXPECT_EQ(recorder.calls().size(), 1u);
    // The new width is in the track, so this batch included a layout.
    EXPECT_EQ(firstColumn(), 140);
    // One paint straight into the view's canvas, reported before and by the paint; the
    // scroll and the full redraw clear the hover once.
    EXPECT_EQ(view.canvases, 1);
    EXPECT_EQ(view.repaintReports, 2);
    EXPECT_EQ(view.hoverClears, 1);
    // The image was filled with transparent pixels, so an opaque one in the middle of the grid
    // proves that the paint reached it.
    EXPECT_EQ(qAlpha(view.image.pixel(150, 100)), 255);

    // A repaint alone does not lay out again.
    grid->columnAxis().setSize(1, 60);
    kiv::RunLaterManager::instance().add(component, kiv::data::Variant(6));
    kiv_runlater_run();
    EXPECT_EQ(view.updates, 2);
    EXPECT_EQ(recorder.calls().size(), 2u);
    EXPECT_EQ(firstColumn(), 140);
    // This time the view is updated and told of the repaint once, without a paint into its canvas
    // and without clearing the hover.
    EXPECT_EQ(view.canvases, 1);
    EXPECT_EQ(view.repaintReports, 3);
    EXPECT_EQ(view.hoverClears, 1);
    // The recorder is a local object, so the connection must end before it goes out of scope or a
    // later notification would reach a destroyed listener.
    kiv::disconnectNotify(note, &recorder);
}

}  // namespace
