// A grid bound to a real table data view that shows every object of a read table: the grid
// takes the view's flat list (no tree node per object) and shows the objects' values in the
// table's order; record widgets bound to the same view read and edit its cursor object through
// the list and keep it after a regeneration; appends, removals and edits after the fill, and a
// sort, filter or grouping set later (and dropped again), keep its lines right.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <functional>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "gridwidgettesting.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridlayout.h"
#include "kiv.grid3/idblabel.h"
#include "kiv.grid3/idblineedit.h"
#include "kiv.grid3/igrid.h"
#include "kiv.grid3/irecordview.h"
#include "kiv.grid3/view/gridwidget.h"
#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/itreebuilders.h"
#include "kiv/base/bytearray.h"
#include "kiv/base/textutils.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/kpccall.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

// Builds the whole chain for each test: a table read from stored bytes, a data view on it, and a
// shown grid with a two-column layout. Tests change one end, usually the table or the DB view, let
// the grid settle, and read the other end through an export, the screen or the engine's lines.
class GridListEndToEndTest : public grid3test::Grid3Test {
protected:
    void SetUp() override {
        Grid3Test::SetUp();
        // The table as a data set's query gives it: read from its stored form.
        kiv::mvc3::IDataTable* source = makeTable();
        ASSERT_NE(source, nullptr);
        int no = 0;
        // The order 丙, 甲, 乙 with numbers 1, 2, 3 is the table's own. The ids are noted here on the
        // source table and used later on the table read from its bytes, so the tests rely on the
        // stored form keeping them.
        for (const wchar_t* name : {L"丙", L"甲", L"乙"}) ids.push_back(append(source, name, ++no));
        kiv::BTable stored;
        ASSERT_EQ(source->getTable(stored), RESULT_OK);
        kiv::ByteArray bytes(0, 512);
        ASSERT_TRUE(stored.write(bytes));
        // From here on the fixture works with this second table. The first served only to produce
        // the bytes.
        table = makeTable();
        std::wstring error;
        ASSERT_EQ(table->readData(bytes, error), RESULT_OK) << kiv::toString(error);

        view = make("kiv.mvc3.TableDataView");
        ASSERT_TRUE(kiv::mvc3::ITableDataView::cast(view)->setDataTable(table));
        kiv::IComponent* db = nullptr;
        kiv::mvc3::IDataView::cast(view)->getDBView(db);
        dbView = kiv::mvc3::IDBView::cast(db);
        ASSERT_NE(dbView, nullptr);
        grid = makeAs<kiv::grid3::IGrid>("kiv.grid3.Grid", component);
        ASSERT_NE(grid, nullptr);
        // The grid is shown with an automatic header first and settled, and only then given its
        // layout, so the layout below replaces one that is already in use.
        widget = grid3test::showWithAutoHeader(*component, view);
        ASSERT_NE(widget, nullptr);
        settle();
        Record define("define");
        // Header and repeat areas are both filed under the items' meta. Header cells take the
        // field with a star and repeat cells with a hash sign; using the same column index in both
        // puts a label above its values.
        Record& header = define.push("header").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(header, 0, L"*no");
        grid3test::addLayoutCell(header, 1, L"*name");
        Record& repeat = define.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        grid3test::addLayoutCell(repeat, 0, L"#no");
        grid3test::addLayoutCell(repeat, 1, L"#name");
        ASSERT_EQ(grid->applyLayout(define), RESULT_OK);
        settle();
    }
    // Returns null when the component is not a data table, which the set-up checks for the first
    // table only through its caller.
    kiv::mvc3::IDataTable* makeTable() {
        auto* made = kiv::mvc3::IDataTable::cast(make("kiv.mvc3.DataTable"));
        if (made == nullptr) return nullptr;
        made->setName(L"items");
        made->setMetaID(grid3test::itemMeta());
        made->setAutoEdit(true);
        return made;
    }
    // Gives back the new object's id, by which tests later edit, select or remove the object.
    static std::string append(kiv::mvc3::IDataTable* to, const wchar_t* name, int no) {
        std::string id;
        to->appendObject(id);
        to->setWString(id, L"name", name);
        to->setInt32(id, L"no", no);
        return id;
    }
    // Called after a change, or a batch of them, and before the grid is read, so that work the
    // grid put off has been done.
    static void settle() { grid3test::settleGrid(); }
    bool listed() {
        kiv::BTree root;
        kiv::BTable objects;
        // The view hands out a flat list only while it works without a tree, so success here is
        // the sign the tests use. The list itself is thrown away.
        return dbView->getList(root, objects) == RESULT_OK;
    }
    // The names the grid's lines show, in order, from its export.
    std::vector<std::wstring> shownNames() {
        Record out("export");
        std::vector<std::wstring> names;
        // A failed export gives an empty list, so a comparison with expected names fails instead
        // of reading a half-filled record.
        if (grid->exportData(Record("options"), out) != RESULT_OK) return names;
        const Record& repeat = out.at("data").at("repeat");
        for (unsigned i = 0; i < repeat.count(); ++i) {
            // Declared inside the loop so that a row without a value cannot show the name of the
            // row before it.
            std::wstring name;
            repeat.at(i).at("name").at("parts").at("name").getValueByName("value", name);
            names.push_back(name);
        }
        return names;
    }

    kivtest::RunLaterHost host;
    kiv::mvc3::IDataTable* table = nullptr;
    kiv::IComponent* view = nullptr;
    kiv::mvc3::IDBView* dbView = nullptr;
    kiv::IComponent* component = nullptr;
    kiv::grid3::IGrid* grid = nullptr;
    G3::GridWidget* widget = nullptr;
    // In table order: ids[0] is 丙, ids[1] is 甲 and ids[2] is 乙.
    std::vector<std::string> ids;
};

TEST_F(GridListEndToEndTest, TheGridShowsTheListedObjectsAndFollowsTheirChanges) {
    ASSERT_TRUE(listed());
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"甲", L"乙"}));
    // Asked again after the export, since reading the lines could itself have made the view build
    // a tree.
    EXPECT_TRUE(listed()) << "the grid reads the list without a tree";

    const std::string added = append(table, L"丁", 4);
    settle();
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"甲", L"乙", L"丁"}));
    // Takes out the middle object, so the lines after it must move up while the appended one stays
    // last.
    ASSERT_EQ(table->removeObjects({ids[1]}), RESULT_OK);
    settle();
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"乙", L"丁"}));
    // Edits the object appended after the fill, which shows that later objects are followed as
    // well as those read at the start.
    table->setWString(added, L"name", L"戊");
    settle();
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"乙", L"戊"}));
    EXPECT_TRUE(listed());

    // The cursor's line follows a move made through the view.
    ASSERT_EQ(dbView->selectObject(added, L""), RESULT_OK);
    settle();
    std::string current;
    dbView->getCurrentObjectId(current);
    EXPECT_EQ(current, added);
}

// What the screen shows once a layout is taken, where only what it draws differently is
// painted again, is what a whole paint of the grid draws.
TEST_F(GridListEndToEndTest, TheScreenShowsEachTakenLayoutAsAWholePaintDrawsIt) {
    // Reads the window's pixels from the screen, that is, the result of the partial repaints so
    // far.
    const auto shown = [&] {
        return widget->screen()
            ->grabWindow(widget->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Draws the widget afresh into an image. Both images use the same pixel format so that they
    // can be compared whole, and an area that a partial repaint missed shows as a difference.
    const auto painted = [&] {
        return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    EXPECT_TRUE(shown() == painted()) << "the layout taken after the automatic header";

    using Cells = std::function<void(Record & header, Record & repeat)>;
    const auto both = [](Record& area, const wchar_t* prefix) {
        grid3test::addLayoutCell(area, 0, prefix + std::wstring(L"no"));
        grid3test::addLayoutCell(area, 1, prefix + std::wstring(L"name"));
    };
    // A colour the case's layout must bring to the screen (0: none).
    const struct {
        const char* what;
        Cells cells;
        // Zero can mean no colour because qRgb sets full alpha, so even black is not 0.
        QRgb brought = 0;
    } cases[] = {
        {"the same layout again",
         [&](Record& header, Record& repeat) {
             both(header, L"*");
             both(repeat, L"#");
         }},
        {"a value cell's border, wider than the pixels around a cell",
         [&](Record& header, Record& repeat) {
             both(header, L"*");
             both(repeat, L"#");
             // The border is on the inner edge between the two columns and 2 wide, so it reaches
             // past the cell's own area. Repainting just that cell's inside would leave part of
             // the line undrawn.
             Record& line = repeat.at(0).push("border").push("right");
             line.setValueByName("width", 2.0f);
             line.setValueByName("color", std::wstring(L"30,30,200"));
         },
         qRgb(30, 30, 200)},
        {"a header cell's border, wider than the pixels around a cell",
         [&](Record& header, Record& repeat) {
             both(header, L"*");
             // Here the wide line lies between the header and the first record, so a change in the
             // header touches pixels next to another line.
             Record& line = header.at(1).push("border").push("bottom");
             line.setValueByName("width", 2.0f);
             line.setValueByName("color", std::wstring(L"30,30,200"));
             both(repeat, L"#");
         },
         qRgb(30, 30, 200)},
        {"the columns swapped",
         [](Record& header, Record& repeat) {
             // Header and value cells are swapped together, which keeps each label above its own
             // values.
             grid3test::addLayoutCell(header, 0, L"*name");
             grid3test::addLayoutCell(header, 1, L"*no");
             grid3test::addLayoutCell(repeat, 0, L"#name");
             grid3test::addLayoutCell(repeat, 1, L"#no");
         }},
        {"a value cell filled",
         [&](Record& header, Record& repeat) {
             both(header, L"*");
             both(repeat, L"#");
             repeat.at(1).push("fill").setValueByName("color", std::wstring(L"200,30,30"));
         },
         qRgb(200, 30, 30)},
        {"a header label changed",
         [&](Record& header, Record& repeat) {
             both(header, L"*");
             // Cell 1 now carries the label of column 0 while the values stay as they were, so
             // only the header has anything new to draw.
             header.at(1).at("parts").at(0).setValueByName("field", std::wstring(L"*no"));
             both(repeat, L"#");
         }},
        {"a column dropped",
         [](Record& header, Record& repeat) {
             // The second column's place has to be cleared, although no cell of the new layout
             // covers it.
             grid3test::addLayoutCell(header, 0, L"*no");
             grid3test::addLayoutCell(repeat, 0, L"#no");
         }},
    };
    // All cases run on the one widget, so each must also wipe what the case before it drew: the
    // case after the filled cell, for instance, has to bring back the plain background.
    for (const auto& c : cases) {
        Record define("define");
        c.cells(define.push("header").push(kiv::toString(grid3test::itemMeta())),
                define.push("repeat").push(kiv::toString(grid3test::itemMeta())));
        ASSERT_EQ(grid->applyLayout(define), RESULT_OK) << c.what;
        settle();
        // Taken once and kept, so the comparison and the colour search below look at the same
        // screen.
        const QImage screen = shown();
        EXPECT_TRUE(screen == painted()) << c.what;
        if (c.brought == 0) continue;
        // Equal images alone would also pass if the grid ignored the new border or fill in both
        // ways of drawing. Finding the exact colour at least once shows that it was drawn.
        bool found = false;
        for (int y = 0; y < screen.height() && !found; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
            // A pixel in this format has its alpha byte set to 255, as qRgb does, so the two can
            // be compared as plain numbers. The loops end at the first match.
            for (int x = 0; x < screen.width() && !found; ++x) found = row[x] == c.brought;
        }
        EXPECT_TRUE(found) << c.what;
    }
}

// The header's line and the listed lines start where their line size puts them, as it changes
// and back, laid out again or built anew, and after an append.
TEST_F(GridListEndToEndTest, TheListedLinesStartByTheLineSizeAsItChanges) {
    ASSERT_TRUE(listed());
    GGrid& engine = widget->grid();
    GRepeatLayout& lines = engine.layout.lines;
    // An ASSERT here leaves only the lambda, so after a wrong count the remaining sizes are still
    // tried.
    const auto expectStarts = [&](std::size_t listedCount, float size) {
        const GLineSection& section = lines.scrolling;
        const std::size_t count = listedCount + 1;  // the header's line first
        ASSERT_EQ(section.lines.size(), count);
        // Lines may exist before they have been placed; startAt is read only once it is known that
        // all of them are laid out.
        ASSERT_EQ(section.laidOut(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // With size 14, the header starts at 0 and the three records at 14, 28 and 42, and the
            // extent is 4 * 14 = 56.
            EXPECT_FLOAT_EQ(section.startAt(i), float(i) * size) << size << ", line " << i;
        }
        EXPECT_FLOAT_EQ(section.extent, float(count) * size);
    };
    const float standard = lines.defaultLineSize;
    // A layout of each size after another (whether its starts are stored or computed, the
    // test of the running sums below checks bit for bit).
    for (const float size : {standard, 14.0f, 9.3f, standard, 9.3f, 14.0f}) {
        // The size is written straight to the member, so the layout has to be asked for. At this
        // point the lines still stand at the previous pass's size plus one, which means old starts
        // left in place would be seen.
        lines.defaultLineSize = size;
        engine.layout.relayout();
        expectStarts(3, size);
        // Built anew: the same lines, then at another size.
        lines.syncLines(engine.layout, true);
        expectStarts(3, size);
        // The size and the lines change in one step here, with no relayout between, so the rebuild
        // itself must use the new size.
        lines.defaultLineSize = size + 1;
        lines.syncLines(engine.layout, true);
        expectStarts(3, size + 1);
    }
    // Put back before the append, since the engine keeps whatever size was set last and the final
    // check expects the standard one.
    lines.defaultLineSize = standard;
    append(table, L"丁", 4);
    settle();
    expectStarts(4, standard);
}

// A list's starts are, bit for bit, the running sums of its line sizes, whether the layout
// stores them or computes them from the first start: 9.3 rounds from the seventh line on.
TEST_F(GridListEndToEndTest, TheListedStartsAreTheRunningSumsOfTheirSizes) {
    ASSERT_TRUE(listed());
    // Nine more objects make twelve, and the header brings the lines to 13, enough for rounding in
    // the sums to show.
    for (int no = 4; no <= 12; ++no) append(table, L"丁", no);
    settle();
    GGrid& engine = widget->grid();
    GRepeatLayout& lines = engine.layout.lines;
    // A reference to the live section, so it shows the new starts after each relayout in the loop.
    const GLineSection& section = lines.scrolling;
    ASSERT_EQ(section.lines.size(), 13u);
    for (const float size : {9.3f, 14.0f, 9.3f, 0.75f, 23.1f}) {
        lines.defaultLineSize = size;
        engine.layout.relayout();
        ASSERT_EQ(section.laidOut(), section.lines.size());
        // The sum is kept in float and grown one size at a time on purpose. Multiplying the index
        // by the size, or summing in double, can round differently, and the comparisons below are
        // exact.
        float sum = 0;
        for (std::size_t i = 0; i < section.lines.size(); ++i, sum += size) {
            EXPECT_EQ(section.startAt(i), sum) << size << ", line " << i;
        }
        // After the loop the sum has taken in all 13 sizes, so it is the end of the last line: for
        // 0.75 that is 9.75.
        EXPECT_EQ(section.extent, sum) << size;
    }
}

// Ctrl+Up and Ctrl+Down ask to move the current record past its neighbour in the table's order.
TEST_F(GridListEndToEndTest, AMoveRequestNamesTheNeighbourRowOfTheTable) {
    // The spy writes what it hears into a journal, which is how the test sees the grid's signal.
    kiv::IComponent* spy = make("kiv.grid3test.DBComponentSpy");
    ASSERT_TRUE(kiv::connectSignal(component,
                                   kiv::EventId("kiv.grid3.signal.grid.requestMove", "#B #B"), spy,
                                   "onRequestMove", false));
    // The moves heard after the key, each as "from to".
    const auto movesAfter = [&](int code, Qt::KeyboardModifiers modifiers) {
        // The journal keeps growing, so its length before the key marks where the new entries
        // begin. Moves heard for earlier keys are thus not counted again.
        std::vector<std::string> before;
        kivtest::call(spy, "journal", before);
        QKeyEvent event(QEvent::KeyPress, code, modifiers);
        QApplication::sendEvent(widget, &event);
        settle();
        std::vector<std::string> after;
        kivtest::call(spy, "journal", after);
        std::vector<std::string> moves;
        for (std::size_t i = before.size(); i < after.size(); ++i) {
            const std::size_t at = after[i].find("move ");
            // Skips the five characters of the word and its space, so an entry ending in "move a
            // b" gives "a b".
            if (at != std::string::npos) moves.push_back(after[i].substr(at + 5));
        }
        return moves;
    };
    // The grid's current line is its first shown one while nothing is selected.
    ASSERT_TRUE(listed());
    const auto none = std::vector<std::string>();
    EXPECT_EQ(movesAfter(Qt::Key_Up, Qt::ControlModifier), none) << "the first row has none above";
    // The pair is the record to move, then the neighbour it should pass. The grid only asks, and
    // nothing here acts on the request, so the table keeps its order for the next steps.
    EXPECT_EQ(movesAfter(Qt::Key_Down, Qt::ControlModifier),
              std::vector<std::string>{ids[0] + " " + ids[1]});
    // With 丙 gone the first line is 甲, and its neighbour below must now be 乙.
    ASSERT_EQ(table->removeObjects({ids[0]}), RESULT_OK);
    settle();
    EXPECT_EQ(movesAfter(Qt::Key_Down, Qt::ControlModifier),
              std::vector<std::string>{ids[1] + " " + ids[2]});
    // Only 甲 is left, so there is no neighbour to name and no request may be sent.
    ASSERT_EQ(table->removeObjects({ids[2]}), RESULT_OK);
    settle();
    EXPECT_EQ(movesAfter(Qt::Key_Down, Qt::ControlModifier), none) << "a single row has none below";
    EXPECT_TRUE(listed());
}

TEST_F(GridListEndToEndTest, ASortFilterOrGroupingSetLaterSwitchesTheGridToTheTreeAndBack) {
    ASSERT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"甲", L"乙"}));
    auto* db = dynamic_cast<kiv::IComponent*>(dbView);
    ASSERT_NE(db, nullptr);
    kiv::IComponent* grouping = make("kiv.mvc3.GroupByFieldTree");
    ASSERT_NE(grouping, nullptr);
    // The three names all differ, so grouping by name gives three groups and the expected count of
    // top-level lines is 3, as in the other cases.
    kiv::mvc3::IGroupByFieldTree::cast(grouping)->addGroupByField(L"name");
    auto* tableView = kiv::mvc3::ITableDataView::cast(view);
    struct Case {
        const char* what;
        // The set and unset functions capture the test's locals by reference, so they may run only
        // within this test.
        std::function<void()> set;
        std::function<void()> unset;
        std::size_t lines;  // the top-level lines shown
    };
    const Case cases[] = {
        {"a sort field", [&] { dbView->setSortField(L"no", false); },
         [&] { dbView->setSortField(L"", true); }, 3},
        {"a filter of the DB view", [&] { dbView->addFilter(L"no", L"kiv.mvc3.IntFilter"); },
         [&] { dbView->clearFilters(); }, 3},
        {"a tree builder", [&] { tableView->setTreeBuilder(grouping); },
         [&] { tableView->removeTreeBuilder(); }, 3},
    };
    for (const Case& c : cases) {
        c.set();
        // The setting and the regeneration are separate calls; the view is regenerated after both
        // the set and the unset before its form is checked.
        dbView->regenerate();
        settle();
        EXPECT_FALSE(listed()) << c.what;
        // Only the count is compared while the setting is on, as what a line shows depends on the
        // case. The names and their order are compared once it is dropped.
        EXPECT_EQ(shownNames().size(), c.lines) << c.what;
        c.unset();
        dbView->regenerate();
        settle();
        // Dropping the setting must bring back the flat list, not just the same rows out of a
        // tree.
        EXPECT_TRUE(listed()) << c.what;
        EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"甲", L"乙"})) << c.what;
    }
    // The sort reaches the lines.
    dbView->setSortField(L"no", false);
    dbView->regenerate();
    settle();
    // Passing false sorts downwards: numbers 3, 2, 1 give 乙, 甲, 丙, the reverse of the table's
    // order, so an ignored sort could not pass.
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"乙", L"甲", L"丙"}));
}

TEST_F(GridListEndToEndTest, ARecordViewFindsItsSelectedObjectInTheList) {
    kiv::IComponent* recordComponent = nullptr;
    auto* records = makeAs<kiv::grid3::IRecordView>("kiv.grid3.RecordView", recordComponent);
    ASSERT_NE(records, nullptr);
    // The record view is plugged into the same data view as the grid, so if it made that view
    // build a tree, the grid would lose its list too.
    ASSERT_TRUE(recordComponent->installPlugToSlot("DataView", view));
    settle();
    ASSERT_EQ(records->setCursor(ids[1], false), RESULT_OK);
    settle();
    kiv::BTree node;
    ASSERT_EQ(records->selectedNode(node), RESULT_OK);
    // The middle object is chosen, so an answer that merely gave the first or last one would fail.
    EXPECT_EQ(node.id(), ids[1]);
    // Expanding is something a tree would be needed for in general; here it must leave the list as
    // it is.
    records->expandNode(ids[1]);
    EXPECT_TRUE(listed()) << "finding one object keeps the list";
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"甲", L"乙"}));
}

TEST_F(GridListEndToEndTest, RecordWidgetsReadAndEditTheCursorObjectThroughTheList) {
    kiv::IComponent* edit = make("kiv.grid3.DBLineEdit");
    kiv::IComponent* label = make("kiv.grid3.DBLabel");
    // Both widgets share the grid's data view and, below, the same field, so an edit made in one
    // can be watched in the other.
    for (kiv::IComponent* input : {edit, label}) {
        ASSERT_TRUE(input->installPlugToSlot("DataView", view));
    }
    kiv::grid3::IDBLineEdit::cast(edit)->setFieldName(L"name");
    kiv::grid3::IDBLabel::cast(label)->setFieldName(L"name");
    // The owner is handed over as a number and turned back into a pointer with no type check, so
    // the class named here must match the component made above.
    auto* line = reinterpret_cast<QLineEdit*>(static_cast<uintptr_t>(edit->owner()));
    auto* shown = reinterpret_cast<QLabel*>(static_cast<uintptr_t>(label->owner()));
    ASSERT_EQ(dbView->selectObject(ids[1], L""), RESULT_OK);
    settle();
    EXPECT_EQ(line->text().toStdWString(), L"甲");

    // Asks the data view itself to regenerate, after which the widgets must find the cursor object
    // again through the new list.
    ASSERT_EQ(kiv::mvc3::IDataView::cast(view)->requestRegen(), RESULT_OK);
    settle();
    EXPECT_TRUE(listed()) << "the widgets' refresh after the regeneration keeps the list";
    EXPECT_EQ(line->text().toStdWString(), L"甲");
    EXPECT_EQ(shown->text().toStdWString(), L"甲");

    line->setFocus();
    // With the whole text selected, the typed character replaces 甲 instead of being added to it.
    line->selectAll();
    // The line edit inserts the text carried by the event, so 丁 is typed whatever the key code
    // says.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("丁"));
    QApplication::sendEvent(line, &key);
    settle();
    std::wstring name;
    // Read from the table to show that the edit reached the data, not only the widget. No focus
    // change or Enter comes before it.
    table->getWString(ids[1], L"name", name);
    EXPECT_EQ(name, L"丁");
    EXPECT_EQ(shown->text().toStdWString(), L"丁");
    EXPECT_EQ(shownNames(), (std::vector<std::wstring>{L"丙", L"丁", L"乙"}));
    EXPECT_TRUE(listed()) << "an edit through a record widget keeps the list";
}

}  // namespace

namespace {

// Copies the starts out, so the result still holds the old values after the section is laid out
// again. It stops at the lines already laid out.
std::vector<float> startsOf(const GLineSection& section) {
    std::vector<float> starts;
    for (std::size_t i = 0; i < section.laidOut(); ++i) starts.push_back(section.startAt(i));
    return starts;
}

// The same for the number of the first unit of each line, which can go wrong separately from the
// pixel starts.
std::vector<int> firstUnitsOf(const GLineSection& section) {
    std::vector<int> units;
    for (std::size_t i = 0; i < section.laidOut(); ++i) units.push_back(section.firstUnitAt(i));
    return units;
}

}  // namespace

// After each change, the kept starts equal a layout that keeps nothing.
TEST_F(GridListEndToEndTest, TheKeptStartsEqualAFreshLayoutAfterEachChange) {
    ASSERT_TRUE(listed());
    GGrid& engine = widget->grid();
    GRepeatLayout& lines = engine.layout.lines;
    // Copies what the layout holds now, drops the kept part of both sections, lays out again and
    // compares the two exactly. A start that a change should have moved, but which was kept, shows
    // as a difference.
    const auto check = [&](const char* what) {
        // Adds the step's label to a failure, as all steps share these same lines.
        SCOPED_TRACE(what);
        const std::vector<float> keptStarts = startsOf(lines.scrolling);
        const std::vector<int> keptUnits = firstUnitsOf(lines.scrolling);
        const std::vector<float> keptLocked = startsOf(lines.locked);
        const float extent = lines.totalExtent;
        const int units = lines.scrolling.units;
        // Both sections must be emptied before the relayout; otherwise the layout compared against
        // could still draw on kept starts.
        lines.scrolling.listedLayout = GLineSection::ListedLayout();
        lines.locked.listedLayout = GLineSection::ListedLayout();
        lines.relayoutSections();
        EXPECT_EQ(keptStarts, startsOf(lines.scrolling));
        EXPECT_EQ(keptUnits, firstUnitsOf(lines.scrolling));
        EXPECT_EQ(keptLocked, startsOf(lines.locked));
        EXPECT_EQ(extent, lines.totalExtent);
        EXPECT_EQ(units, lines.scrolling.units);
    };
    engine.layout.relayout();
    check("first");
    // One line with its own size among equal ones: the starts of later lines must shift, while
    // those up to it stay.
    lines.setLineSize(2, 20);
    engine.layout.relayout();
    check("sized");
    lines.lineSizes.clear();
    engine.layout.relayout();
    check("unsized");
    // A size whose sums are not exact in float: the starts are stored, then kept.
    const float size = lines.defaultLineSize;
    lines.defaultLineSize = 20.1f;
    engine.layout.relayout();
    check("inexact");
    // Nothing has changed since the check above, which itself left a new layout behind, so this
    // pass may reuse those starts and must give the same result.
    engine.layout.relayout();
    check("inexact kept");
    lines.defaultLineSize = size;
    engine.layout.relayout();
    check("exact again");
    // Locking moves lines from the scrolling to the locked section, so the starts of both change;
    // this is why the check compares the locked ones too.
    engine.layout.setVertLock(2);
    settle();
    engine.layout.relayout();
    check("locked 2");
    // The append and the new lock count are made before a single settle, so the layout has to take
    // in both at once.
    append(table, L"丁", 4);
    engine.layout.setVertLock(3);
    settle();
    engine.layout.relayout();
    check("locked 3 and appended");
    // Removes the first object, so every record after it moves to a new place and no old start may
    // stay with its index.
    ASSERT_EQ(table->removeObjects({ids[0]}), RESULT_OK);
    settle();
    engine.layout.relayout();
    check("removed");
    // The line sizes trade places with the cross sizes, so the starts must follow another default
    // size, and return to the first when it is turned back.
    engine.layout.setOrientation(1);
    settle();
    check("across");
    engine.layout.setOrientation(2);
    settle();
    check("back");
    // Forces new line objects for the same data, so nothing kept for the old ones may lead to
    // different starts.
    lines.syncLines(engine.layout, true);
    check("rebuilt");
}
