// The grid and the record view components made by id: the property bodies they share, their
// run-later passes, the grid's "DataView" binding and its sizes records.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/view/gridimpl.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.grid3/view/recordviewimpl.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/component/procargs.h"
#include "kiv/data/variant.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::Variant;
using kiv::grid3::GridImpl;
using kiv::grid3::IGridBase;

// Most tests below run the same steps on both ids and stream the id into the failure message, as
// the failing line alone would not tell which component broke.
const char* const kComponents[] = {"kiv.grid3.Grid", "kiv.grid3.RecordView"};

class GridComponentsTest : public grid3test::Grid3Test {
protected:
    // Goes through the property name, the way a configuration reaches a component, where other
    // tests call the typed interface.
    kiv::RESULT setByName(kiv::IComponent* component, const char* name, const Record& values) {
        return component->setProperty(name, values, kiv::Order::nil());
    }

    kivtest::RunLaterHost host;
};

// Out-of-range input is handled in three ways: a head cell count that is too high is refused, a
// scroll space is clamped, and a colour that can't be read is stored as empty.
TEST_F(GridComponentsTest, SharedPropertyLimitsHoldOnBoth) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = nullptr;
        IGridBase* grid = makeAs<IGridBase>(id, component);
        ASSERT_NE(grid, nullptr);
        // Starts at a value that none of the checks expect, so a getter that leaves it alone is
        // noticed.
        int count = -1;
        EXPECT_EQ(grid->setHeadCellCount(9), RESULT_OK) << id;
        // Nine is the highest count taken. The refused 10 must leave the 9 in place, which the
        // read below confirms.
        EXPECT_EQ(grid->setHeadCellCount(10), RESULT_NONE) << id;
        ASSERT_EQ(grid->headCellCount(count), RESULT_OK);
        EXPECT_EQ(count, 9) << id;
        // Clamping to 0..10 still answers RESULT_OK, unlike the refused head count: -5 is stored
        // as 0, 25 as 10, and 7 stays as it is.
        const struct {
            int given;
            int stored;
        } spaces[] = {{-5, 0}, {25, 10}, {7, 7}};
        for (const auto& space : spaces) {
            ASSERT_EQ(grid->setScrollSpace(space.given), RESULT_OK);
            ASSERT_EQ(grid->scrollSpace(count), RESULT_OK);
            EXPECT_EQ(count, space.stored) << id << " " << space.given;
        }
        std::string first;
        // Filled beforehand, so that an emptied colour can be told from one the getter never
        // wrote. The bad second colour must not keep the valid first one from being stored.
        std::string second = "x";
        ASSERT_EQ(grid->setAlternateColor("10,20,30", "not a colour"), RESULT_OK);
        ASSERT_EQ(grid->alternateColor(first, second), RESULT_OK);
        EXPECT_EQ(first, "10,20,30") << id;
        EXPECT_EQ(second, "") << id;
        // The icon id is stored in the action, and the answer says so.
        std::string icon;
        EXPECT_EQ(grid->setIconId("icon.grid"), RESULT_OK) << id;
        ASSERT_EQ(grid->iconId(icon), RESULT_OK);
        EXPECT_EQ(icon, "icon.grid") << id;
    }
}

// "Head" switches the layout's line numbers and column letters on and off, on both components.
TEST_F(GridComponentsTest, HeadSwitchesTheLayoutsHeaders) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = nullptr;
        IGridBase* grid = makeAs<IGridBase>(id, component);
        ASSERT_NE(grid, nullptr) << id;
        // owner() gives the widget as a plain integer, so the cast is unchecked and relies on both
        // components being shown by a G3::GridWidget.
        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr) << id;
        // The cases run one after another on the same component, and the last two set one flag
        // without the other, so swapped flags would show.
        const std::pair<bool, bool> cases[] = {{false, false}, {true, false}, {false, true}};
        for (const auto& [horizontal, vertical] : cases) {
            EXPECT_EQ(grid->setHead(horizontal, vertical), RESULT_OK) << id;
            // Seeded with the opposite of what is expected: if headers() wrote nothing, both
            // checks below would fail.
            bool first = !horizontal;
            bool second = !vertical;
            widget->grid().layout.headers(first, second);
            EXPECT_EQ(first, horizontal) << id;
            EXPECT_EQ(second, vertical) << id;
            grid->head(first, second);
            EXPECT_EQ(std::make_pair(first, second), std::make_pair(horizontal, vertical)) << id;
        }
    }
}

// The frozen counts and the resolution reach the layout, on both components.
TEST_F(GridComponentsTest, LocksAndDpiReachTheLayout) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = nullptr;
        IGridBase* grid = makeAs<IGridBase>(id, component);
        ASSERT_NE(grid, nullptr) << id;
        auto* widget =
            reinterpret_cast<G3::GridWidget*>(static_cast<uintptr_t>(component->owner()));
        ASSERT_NE(widget, nullptr) << id;
        const GGridLayout& layout = widget->grid().layout;
        ASSERT_EQ(grid->setHoriLock(2), RESULT_OK) << id;
        ASSERT_EQ(grid->setVertLock(3), RESULT_OK) << id;
        // Which part a lock freezes depends on the direction of the lines. With orientation 2 the
        // horizontal count goes to the cross axis (locked = 2) and the vertical one to the lines
        // (lockedLines = 3); otherwise the two change places. Reading the orientation from the
        // layout keeps the test valid for both components.
        const bool downwards = layout.orientation() == 2;
        EXPECT_EQ(downwards ? layout.crossAxis.locked : layout.lines.lockedLines, 2) << id;
        EXPECT_EQ(downwards ? layout.lines.lockedLines : layout.crossAxis.locked, 3) << id;
        ASSERT_EQ(grid->setDPI(96), RESULT_OK) << id;
        EXPECT_EQ(layout.dpi, 96) << id;
        // An inch is 25.4 mm, so 96 dpi gives about 3.78 units per millimetre.
        EXPECT_FLOAT_EQ(layout.unitsPerMm, float(96 / 25.4)) << id;
    }
}

// Each property set by name reads back the same values by name, on both components.
TEST_F(GridComponentsTest, PropertiesRoundTripByName) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, Variant>> values;
    };
    // Values must lie within the limits tested above, or they would not read back unchanged: 4
    // head cells is under 9, a scroll space of 6 under 10. The keys have to be spelled just as the
    // components use them, "_horiVisiable" included.
    const std::vector<Case> cases = {
        {"ClickEdit", {{"_clickedit", Variant(true)}}},
        {"Head", {{"_horizontal", Variant(false)}, {"_vertical", Variant(true)}}},
        {"HoriRepeat", {{"_horiRepeat", Variant(true)}}},
        {"RepeatCellSize", {{"_size", Variant(12.5)}}},
        {"Antialias", {{"_antialias", Variant(true)}}},
        {"FormMode", {{"_formMode", Variant(true)}}},
        {"HoriLock", {{"_count", Variant(2)}}},
        {"VertLock", {{"_count", Variant(3)}}},
        {"GridLine", {{"_horiVisiable", Variant(false)}, {"_vertVisiable", Variant(true)}}},
        {"SelectMode", {{"_bMode", Variant(0)}}},
        {"GridColor", {{"_color", Variant("1,2,3")}, {"_style", Variant(2)}}},
        {"BackgroundColor", {{"_color", Variant("200,210,220")}}},
        {"DPI", {{"_dpi", Variant(96)}}},
        {"AutoResize", {{"_autoResize", Variant(true)}}},
        {"BorderColor", {{"_color", Variant("9,8,7")}}},
        {"FieldCheckable", {{"_checkable", Variant(true)}}},
        {"HeadCellCount", {{"_count", Variant(4)}}},
        {"ScrollSpace", {{"_space", Variant(6)}}},
        {"SupportKeyboard", {{"_keyboard", Variant(false)}}},
    };
    for (const char* id : kComponents) {
        kiv::IComponent* component = make(id);
        ASSERT_NE(component, nullptr);
        // One component takes the whole list without a reset, so a later property is set while the
        // earlier ones, such as HoriRepeat, are still in force.
        for (const Case& c : cases) {
            Record in;
            for (const auto& [key, value] : c.values) in.setValueByName(key, value);
            ASSERT_EQ(setByName(component, c.name, in), RESULT_OK) << id << " " << c.name;
            Record out;
            ASSERT_EQ(component->getProperty(c.name, out, kiv::Order::nil()), RESULT_OK)
                << id << " " << c.name;
            for (const auto& [key, value] : c.values) {
                std::string read;
                std::string given;
                // Both sides are compared as text, because a property may come back in another
                // numeric type than the one it was given in.
                out.getValueByName(key).convertToString(read);
                value.convertToString(given);
                EXPECT_EQ(read, given) << id << " " << c.name << " " << key;
            }
        }
    }
}

// One reload-type pass per burst: 3 and 4 lay out once with 4's recompute, 2 wins over all.
TEST_F(GridComponentsTest, TheGridRunsOnePassPerBurst) {
    kiv::IComponent* component = make("kiv.grid3.Grid");
    auto* grid = dynamic_cast<GridImpl*>(component);
    ASSERT_NE(grid, nullptr);
    // Empties the queue of whatever making the grid left there, so that it can't merge with the
    // first burst.
    grid3test::runLater();
    // Precedence, not arrival order, picks the pass: 4 beats 3, 1 beats 3, and 2 beats the other
    // three. In the second burst 4 comes first and 2 last, yet only 2 runs.
    const struct {
        std::vector<int> codes;
        int ran;
    } bursts[] = {{{3, 4}, 4}, {{4, 3, 1, 2}, 2}, {{3}, 3}, {{3, 1}, 1}};
    for (const auto& burst : bursts) {
        // passes() is a log that grows over the whole test, so the old size is also the index of
        // the burst's first new entry.
        const std::size_t before = grid->passes().size();
        for (int code : burst.codes) {
            const Variant value(code);
            add_runlater(component, &value);
        }
        kiv_runlater_run();
        // This must be an ASSERT, since the next line reads that entry and would run past the end
        // if no pass had been logged.
        ASSERT_GE(grid->passes().size(), before + 1);
        EXPECT_EQ(grid->passes()[before], burst.ran);
        EXPECT_EQ(grid->passes().size(), before + 1) << burst.ran;
        grid3test::runLater();  // code 1 queues its rebuild as 2
    }
}

// Plugging a data view binds the grid to its DB view (which registers the grid's component);
// removing it unbinds.
TEST_F(GridComponentsTest, TheGridBindsThePluggedDataView) {
    kiv::IComponent* component = make("kiv.grid3.Grid");
    auto* grid = dynamic_cast<GridImpl*>(component);
    ASSERT_NE(grid, nullptr);
    kiv::IComponent* dbView = plugItems(component);
    int registered = 0;
    // The argument list holds the address of registered, so the second "registeredCount" call
    // further down can reuse it and write to the same variable.
    kiv::ProcArgs args;
    args.push(&registered);
    dbView->kpc("registeredCount", args.data());
    EXPECT_EQ(registered, 1);
    std::vector<kiv::IComponent*> plugs;
    // The slot is found although its name is given in lower case here and as "DataView" below.
    ASSERT_TRUE(component->getPlugs("dataview", plugs));
    ASSERT_EQ(plugs.size(), 1u);
    ASSERT_NE(plugs[0], nullptr);
    Record options;
    Record exported;
    ASSERT_EQ(grid->exportData(options, exported), RESULT_OK);
    EXPECT_TRUE(exported.getValueByName("orientation").isValid());
    // The export lists the bound records at once, before any run-later turn or paint.
    const Record& rows = exported.at("data").at("repeat");
    ASSERT_TRUE(rows.isValid());
    std::vector<std::string> ids;
    for (unsigned i = 0; i < rows.count(); ++i) ids.push_back(rows.at(i).keyword());
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r2"}));
    // Also right after a layout definition is applied.
    Record layout("define");
    // The smallest definition that shows a field: an area, the meta id of its records, and a cell
    // with a position and a part naming the field. There is no header area, and the rows must
    // still be listed.
    Record& cell = layout.push("repeat").push(kiv::toString(grid3test::itemMeta())).push("cell");
    cell.push("position");
    cell.push("parts").push("part").setValueByName("field", std::wstring(L"#name"));
    ASSERT_EQ(grid->applyLayout(layout), RESULT_OK);
    ASSERT_EQ(grid->exportData(options, exported), RESULT_OK);
    ids.clear();
    // Looked up again rather than through rows, which refers into the record that the second
    // export has just written.
    const Record& laidOut = exported.at("data").at("repeat");
    // An absent "repeat" leaves ids empty, and the comparison below then reports it.
    for (unsigned i = 0; laidOut.isValid() && i < laidOut.count(); ++i) {
        ids.push_back(laidOut.at(i).keyword());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"r1", "r2"}));

    component->uninstallPlugFromSlot("DataView", plugs[0]);
    dbView->kpc("registeredCount", args.data());
    EXPECT_EQ(registered, 0);
    plugs.clear();
    ASSERT_TRUE(component->getPlugs("DataView", plugs));
    // An emptied slot is still a known slot: getPlugs succeeds and lists one null entry, not an
    // empty list.
    EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{nullptr});
}

// The bound DB view's notices reach both components by name: a cursor move selects the new
// cursor's row within one run-later turn; a regeneration shows the records added meanwhile.
TEST_F(GridComponentsTest, TheDBViewsNoticesReachBothComponents) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = make(id);
        auto* grid = IGridBase::cast(component);
        ASSERT_NE(grid, nullptr) << id;
        kiv::IComponent* dbView = plugItems(component);
        // Lets the work queued by the binding finish first, so the turn after the cursor notice
        // belongs to that notice.
        grid3test::runLater();
        kiv::mvc3::IDBView* view = kiv::mvc3::IDBView::cast(dbView);
        // Moves the cursor in the view; the test then has the double send the notice itself. "r2"
        // is the second record, so a selection that simply fell on the first row would not pass.
        ASSERT_EQ(view->selectObject("r2", L""), RESULT_OK);
        int registered = 0;
        kivtest::call(dbView, "registeredCount", registered);
        // The notices go to the registered component, so without this registration the answers
        // checked below would say nothing about it.
        ASSERT_EQ(registered, 1) << id;
        // The double answers what the registered component answered.
        EXPECT_EQ(kivtest::call(dbView, "notifyCursorChange"), RESULT_OK) << id;
        grid3test::runLater();
        std::vector<std::string> selected;
        ASSERT_EQ(grid->selectedKeys(selected), RESULT_OK);
        EXPECT_EQ(selected, std::vector<std::string>{"r2"}) << id;
        for (const char* notice : {"notifyRedraw", "notifyValid", "notifyInvalid"}) {
            EXPECT_EQ(kivtest::call(dbView, notice), RESULT_OK) << id << " " << notice;
        }
        // getTree hands out the view's own tree, not a separate one: the node added through root
        // is what the regeneration must bring into the component.
        kiv::BTree root;
        view->getTree(root);
        root.addFreeNode(grid3test::itemMeta(), "r3").setValue(L"no", 3);
        EXPECT_EQ(kivtest::call(dbView, "notifyRegen"), RESULT_OK) << id;
        grid3test::runLater();
        int rows = 0;
        // The two kinds show their records through different calls, so the grid's rows are counted
        // in its export and the record view's in its tree. Either way r1, r2 and the new r3 make
        // 3.
        if (auto* records = dynamic_cast<GridImpl*>(component)) {
            Record exported;
            ASSERT_EQ(records->exportData(Record(), exported), RESULT_OK);
            rows = static_cast<int>(exported.at("data").at("repeat").count());
        } else {
            kiv::BTree shown;
            ASSERT_EQ(kiv::grid3::IRecordView::cast(component)->tree(shown), RESULT_OK);
            rows = static_cast<int>(shown.count());
        }
        EXPECT_EQ(rows, 3) << id;
    }
}

// Either component's "PopupMenuBlock" slot takes only a pop-up menu block; without one the
// menu does not pop up, with one the block is asked (a block without a chain shows nothing); an
// empty name with no plug empties it.
TEST_F(GridComponentsTest, ThePopupMenuSlotTakesOnlyABlock) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = make(id);
        auto* widget = dynamic_cast<G3::IGridWidget*>(component);
        ASSERT_NE(widget, nullptr) << id;
        EXPECT_FALSE(widget->popupMenu(10, 10)) << id;
        // A component of another kind is turned away by the answer false, and the slot stays free
        // for the block that follows.
        kiv::IComponent* spy = make("kiv.grid3test.DBComponentSpy");
        EXPECT_FALSE(component->installPlugToSlot("PopupMenuBlock", spy)) << id;
        kiv::IComponent* block = make("kiv.gui.PopupMenuBlock");
        ASSERT_TRUE(component->installPlugToSlot("PopupMenuBlock", block)) << id;
        std::vector<kiv::IComponent*> plugs;
        ASSERT_TRUE(component->getPlugs("popupmenublock", plugs));
        EXPECT_EQ(plugs, std::vector<kiv::IComponent*>{block}) << id;
        EXPECT_EQ(component->getPlug("PopupMenuBlock"), block) << id;
        // True means that a block was there to be asked, not that a menu opened, which is why the
        // next line finds no active pop-up.
        EXPECT_TRUE(widget->popupMenu(10, 10)) << id;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << id;
        component->uninstallPlugFromSlot("", nullptr);
        EXPECT_EQ(component->getPlug("PopupMenuBlock"), nullptr) << id;
        EXPECT_FALSE(widget->popupMenu(10, 10)) << id;
    }
}

// A resize of either component's widget reaches a connected slot with the new size.
TEST_F(GridComponentsTest, AResizeSendsTheNewSize) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = nullptr;
        IGridBase* grid = makeAs<IGridBase>(id, component);
        ASSERT_NE(grid, nullptr);
        kiv::IComponent* spy = make("kiv.grid3test.DBComponentSpy");
        // Connected before the resize, as the slot would otherwise miss the signal.
        ASSERT_TRUE(kiv::connectSignal(
            component,
            kiv::EventId("kiv.gui.signal.widget.resizeEvent", "@ZEkiv.gui.IWidget !l !l"), spy,
            "onResized", false));
        ASSERT_EQ(grid->resize(240, 130), RESULT_OK);
        // Qt holds back the resize event of a hidden widget until it is shown, so show() and a
        // turn of the event loop are needed before the spy is read.
        ASSERT_EQ(grid->show(), RESULT_OK);
        QApplication::processEvents();
        // The whole list is compared, so a second signal for the same resize would fail as well.
        EXPECT_EQ(grid3test::callsOf(spy, "resized"),
                  std::vector<std::string>{"resized widget 240x130"})
            << id;
    }
}

// The sizes record of either component: 3 when sizes were applied, 0 when the record holds
// none or they change nothing; what it writes reads back.
TEST_F(GridComponentsTest, TheSizesRecordAnswersWhetherItApplied) {
    for (const char* id : kComponents) {
        kiv::IComponent* component = nullptr;
        IGridBase* grid = makeAs<IGridBase>(id, component);
        ASSERT_NE(grid, nullptr);
        Record sizes;
        sizes.setValueByName("defaultsize", Variant(12.0f));
        // Sizes travel one level down, under the key "sizes"; the holder stands for the record in
        // which a component's settings are kept.
        Record holder;
        holder.setValueByName("sizes", sizes);
        EXPECT_EQ(grid->loadSizes(holder), RESULT_OK) << id;
        // The two RESULT_NONE cases differ: this record has no "sizes" at all, while the one below
        // has an empty one.
        EXPECT_EQ(grid->loadSizes(Record()), RESULT_NONE) << id;
        Record unchanged;
        unchanged.setValueByName("sizes", Record());
        EXPECT_EQ(grid->loadSizes(unchanged), RESULT_NONE) << id;
        Record saved;
        // Saving comes after both loads that applied nothing, so reading 12 back also shows that
        // neither of them reset the size set first.
        ASSERT_EQ(grid->saveSizes(saved), RESULT_OK);
        Record back;
        ASSERT_TRUE(saved.getValueByName("sizes", back)) << id;
        float size = 0;
        ASSERT_TRUE(back.getValueByName("defaultsize", size)) << id;
        EXPECT_FLOAT_EQ(size, 12.0f) << id;
    }
}

}  // namespace
