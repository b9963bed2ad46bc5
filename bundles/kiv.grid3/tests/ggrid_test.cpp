/*
 * Drives a GGrid through its calls and checks the result in two places: the grid's own state, and
 * the calls the bound view has recorded, read back with callsOf. Each fixture builds a new grid
 * for every test, and the tests that need records bind a view before asking for them. A layout
 * must be defined and laid out before a line or an editor can be looked up. Posted actions take
 * two steps that the tests carry out by hand: delivering the events to the widget, then running
 * the waiting entries one at a time.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QWidget>
#include "grid3testing.h"
#include "kiv.grid3/data/recorddatasource.h"
#include "kiv.grid3/editor/ieditor.h"
#include "kiv.grid3/engine/ggrid.h"
#include "kiv.grid3/engine/gridview.h"
#include "kiv.grid3/value/cellstyle.h"
#include "kiv/base/textutils.h"
#include "kiv/store/bfield.h"

namespace {

using grid3test::call;
using kiv::data::Record;

class GGridTest : public grid3test::Grid3Test {
protected:
    kiv::IComponent* bindItems() { return bindToItems(grid); }

    // Goes from the record's key to its node and then to the named value, giving the tests a field
    // as the bound data holds it. The results of both look-ups are not checked, so callers pass a
    // key and a name known to be in the items, after bindItems.
    kiv::BField fieldOf(const std::string& key, const std::wstring& name) {
        kiv::BTree node;
        kiv::BField field;
        grid.getRecord(key, node);
        node.getValue(name, field);
        return field;
    }

    // There is no widget here, so these tests call the grid directly and post no actions.
    GGrid grid{nullptr};
};

TEST_F(GGridTest, NumberedStylesAreAssignedToFieldsAndRecords) {
    Record style("style");
    // Number 0 cannot hold a style. In setFieldStyle the same number takes an assignment away.
    EXPECT_FALSE(grid.setCellStyle(0, style));
    ASSERT_TRUE(grid.setCellStyle(3, style));
    // Style 7 was never set, so the assignment is refused, and the next check shows that it left
    // nothing behind.
    EXPECT_FALSE(grid.setFieldStyle("", L"no", 7));
    EXPECT_EQ(grid.assignedStyle("r1", L"no"), nullptr);
    ASSERT_TRUE(grid.setFieldStyle("", L"no", 3));
    // An empty key assigns to every line. The style is found for "r9" although no data is bound,
    // so the look-up does not need the record to exist.
    GCellStyle* everyLine = grid.assignedStyle("r9", L"no");
    ASSERT_NE(everyLine, nullptr);
    Record other("style");
    ASSERT_TRUE(grid.setCellStyle(4, other));
    // An assignment for one record goes before the one for every line: "r1" now gets style 4 while
    // "r2" still gets style 3.
    ASSERT_TRUE(grid.setFieldStyle("r1", L"no", 4));
    EXPECT_NE(grid.assignedStyle("r1", L"no"), everyLine);
    EXPECT_EQ(grid.assignedStyle("r2", L"no"), everyLine);
    // A replaced numbered style leaves no assignment pointing at the old one.
    ASSERT_TRUE(grid.setCellStyle(3, other));
    // Only null is ruled out here. The everyLine pointer was taken before style 3 was replaced, so
    // it is no longer used for comparison.
    EXPECT_NE(grid.assignedStyle("r2", L"no"), nullptr);
    // Number 0 removes the record's own assignment. The second call returns false because nothing
    // is left to remove for "r1"; the assignment for every line is not touched by it.
    EXPECT_TRUE(grid.setFieldStyle("r1", L"no", 0));
    EXPECT_FALSE(grid.setFieldStyle("r1", L"no", 0));
    EXPECT_NE(grid.assignedStyle("r1", L"no"), nullptr);  // the every-line style again
    grid.clearFieldStyles();
    EXPECT_EQ(grid.assignedStyle("r1", L"no"), nullptr);
}

TEST_F(GGridTest, FolderColoursRoundTripWithAndWithoutAlpha) {
    // The text must come back as it went in: three numbers stay three, with no alpha added, and a
    // given alpha of 128 is kept. Black is included so that it is not taken for a missing colour.
    for (const char* text : {"255,0,0", "255,0,0,128", "0,0,0"}) {
        grid.setFolderStyle(1, text);
        int style = 0;
        std::string colour;
        grid.folderStyle(style, colour);
        EXPECT_EQ(style, 1);
        EXPECT_EQ(colour, text);
    }
    // The loop ended with style 1 and "0,0,0", so setting the same pair again reports no change.
    // Unreadable text under style 1 reports none either, while the last call returns true because
    // the style number goes from 1 to 2.
    EXPECT_FALSE(grid.setFolderStyle(1, "0,0,0"));
    EXPECT_FALSE(grid.setFolderStyle(1, "nonsense"));
    EXPECT_TRUE(grid.setFolderStyle(2, "nonsense"));
}

TEST_F(GGridTest, TheControllerAnswersOfAGrid) {
    EXPECT_EQ(*grid.textPadding(), QSize(1, 0));
    EXPECT_EQ(*grid.backgroundColor(), QColor(252, 252, 252));
    // 72 / 25.4 is about 2.835, the number of points in a millimetre.
    EXPECT_FLOAT_EQ(grid.unitScale(), float(72 / 25.4));
    // Before a paint pass has named a device the font scale is 1. Once one has, it follows the
    // device's resolution: 96 dpi gives 1 and 72 dpi about 1.33.
    EXPECT_FLOAT_EQ(grid.fontScale(), 1);
    EXPECT_EQ(grid.textMode(), 1);
    EXPECT_FALSE(grid.containsKey("r1"));  // no data
    bindItems();
    EXPECT_TRUE(grid.containsKey("r1"));
    // The empty key names no record even with data bound, although the style calls take it to mean
    // every line.
    EXPECT_FALSE(grid.containsKey(""));
    EXPECT_FALSE(grid.containsKey("r7"));
    std::wstring text;
    kiv::BField field = fieldOf("r1", L"name");
    EXPECT_FALSE(grid.formatField(field, &text));  // no component: no listener
    grid.onEditorCommit(true);                     // no editor: nothing happens
    QImage image(10, 10, QImage::Format_ARGB32);
    grid.beginPaintPass(&image);
    EXPECT_EQ(grid.paintDevice(), &image);
    EXPECT_FLOAT_EQ(grid.fontScale(), float(96.0 / image.logicalDpiX()));
}

TEST_F(GGridTest, WritingAFieldAsksTheViewAndIsRefusedWhenReadOnly) {
    kiv::IComponent* view = bindItems();
    kiv::BField field = fieldOf("r1", L"no");
    EXPECT_TRUE(grid.writeField(field));
    EXPECT_EQ(grid3test::callsOf(view, "requestEditing").size(), 1u);
    call(view, "refuseEditing", true);
    EXPECT_FALSE(grid.writeField(field));
    call(view, "refuseEditing", false);
    call(view, "turnReadOnly", true);
    EXPECT_FALSE(grid.writeField(field));
    // The refused write was the second request. The read-only write added none, so it is turned
    // down before the view is asked.
    EXPECT_EQ(grid3test::callsOf(view, "requestEditing").size(), 2u);
}

}  // namespace

namespace {

// Counts the action events the grid posts to it.
class ActionCountingWidget : public QWidget {
public:
    // Counts events as they are delivered, not as they are posted, and runs no action itself. A
    // test therefore calls sendPostedEvents before reading the count and runPostedActions to carry
    // the entries out.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::Type(GGrid::kActionEvent)) ++actions;
        return QWidget::event(e);
    }
    int actions = 0;
};

class GGridActionTest : public grid3test::Grid3Test {
protected:
    kiv::IComponent* bindItems() { return bindToItems(grid); }

    // A repeat area for the items with an editable "name".
    void defineItemArea() {
        Record def("define");
        // The area's node is named by the text of the items' meta, the same value bindThroughGrid
        // puts on the data root.
        Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
        Record& cell = area.push("cell");
        cell.push("position");
        Record& part = cell.push("parts").push("part");
        part.setValueByName("field", std::wstring(L"#name"));
        part.setValueByName("editor", std::wstring(L"lineeditor"));
        ASSERT_TRUE(grid.layout.lines.setDefine(def, grid.layout));
        // The tests look up lines and open editors straight after this, so the new definition has
        // to be laid out now.
        grid.relayout(true);
    }

    // Declared before the grid because members are built in order and destroyed in reverse: the
    // widget exists for as long as the grid that holds its address.
    ActionCountingWidget widget;
    GGrid grid{&widget};
};

TEST_F(GGridActionTest, ClicksOnOneRecordMergeIntoOneEntry) {
    kiv::IComponent* view = bindItems();
    grid.postAction(GGrid::Click, GGrid::MoveCursor, "r1", L"no");
    // Same record as the entry before, so it joins that entry. Its empty field name does not
    // replace "no".
    grid.postAction(GGrid::ClearField, GGrid::OpenEditor, "r1", L"");
    grid.postAction(GGrid::Click, GGrid::MoveCursor, "r2", L"name");
    EXPECT_EQ(grid.postedActionCount(), 2u);
    QCoreApplication::sendPostedEvents(&widget);
    // One event for each entry, not for each post: three posts made two entries and so two events.
    EXPECT_EQ(widget.actions, 2);
    // The merged entry clears "no" (the last code, the first field) through the exit edit.
    ASSERT_TRUE(grid.runPostedActions());
    EXPECT_EQ(grid3test::callsOf(view, "requestEnterEdit"),
              (std::vector<std::string>{"requestEnterEdit r1 no"}));
    EXPECT_EQ(grid3test::callsOf(view, "commitEdit").size(), 1u);
    // Each run takes one entry. This one moves the cursor to "r2", and the third run finds the
    // queue empty and returns false.
    ASSERT_TRUE(grid.runPostedActions());
    std::string cursor;
    kiv::mvc3::IDBView::cast(view)->getCurrentObjectId(cursor);
    EXPECT_EQ(cursor, "r2");
    EXPECT_FALSE(grid.runPostedActions());
}

TEST_F(GGridActionTest, AClickAfterReturnOpensTheEditorInsteadOfTheAction) {
    bindItems();
    defineItemArea();
    ASSERT_NE(grid.layout.lines.scrolling.lineForKey("r1"), nullptr);
    grid.postAction(GGrid::KeyOrToggle, GGrid::SendAction, "r1", L"name");
    grid.postAction(GGrid::Click, GGrid::OpenEditor, "r1", L"name");
    // Both posts name "r1" and merge, so a single run is enough. The later post decides what
    // happens, which is why the editor opens with Click as its reason.
    ASSERT_TRUE(grid.runPostedActions());
    G3::IEditor* editor = grid.cache()->currentEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->fieldName, L"name");
    EXPECT_EQ(editor->recordId, "r1");
    EXPECT_EQ(editor->startReason, GGrid::Click);
    grid.onEditorCancel(false);
    EXPECT_EQ(grid.cache()->currentEditor(), nullptr);
}

TEST_F(GGridActionTest, ReturnMovesTheEditorToTheNextEditableCellOnce) {
    kiv::IComponent* view = bindItems();
    defineItemArea();
    ASSERT_TRUE(grid.beginEditAt(GGrid::Click, "r1", L"name"));
    ASSERT_NE(grid.cache()->currentEditor(), nullptr);
    // "name" is the one editable cell in a line, so the next cell is in the following record. The
    // editor there opens with KeyOrToggle as its reason, not the Click that began the sequence.
    grid.onEditorEnter(false);
    G3::IEditor* next = grid.cache()->currentEditor();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->recordId, "r2");
    EXPECT_EQ(next->startReason, GGrid::KeyOrToggle);
    grid.onEditorEnter(false);  // the last line: nothing follows
    EXPECT_EQ(grid.cache()->currentEditor(), nullptr);
    call(view, "refuseEditing", true);
    ASSERT_TRUE(grid.beginEditAt(GGrid::Click, "r1", L"name"));
    grid.onEditorEnter(false);  // the next cell refused: the sequence ends
    EXPECT_EQ(grid.cache()->currentEditor(), nullptr);
}

// A paint that misses the edited cell (another line's strip, a strip at the edge) keeps the
// editor over its cell.
TEST_F(GGridActionTest, APaintOfAnotherLineLeavesTheEditorShown) {
    bindItems();
    defineItemArea();
    grid.resize(QSize(600, 200));
    ASSERT_TRUE(grid.beginEditAt(GGrid::Click, "r1", L"name"));
    auto* editor = dynamic_cast<QWidget*>(grid.cache()->currentEditor());
    ASSERT_NE(editor, nullptr);
    QImage image(600, 200, QImage::Format_ARGB32_Premultiplied);
    // Each call has its own painter, which ends when the call returns, so one paint is complete
    // before the editor is checked. The grid's area stays the whole image and only the dirty part
    // changes.
    const auto paint = [&](const QRect& dirty) {
        QPainter painter(&image);
        grid.paint(painter, image.rect(), dirty);
    };
    // The full paint comes first because it puts the editor over its cell; the geometry read after
    // it is what the later paints must leave alone.
    paint(image.rect());
    ASSERT_FALSE(editor->isHidden());
    const QRect placed = editor->geometry();
    GLine* second = grid.layout.lines.scrolling.lineForKey("r2");
    ASSERT_NE(second, nullptr);
    // Frames are keyed by the field as the part writes it, "#name", together with the line's
    // serial. The editor itself reports the field as "name".
    const GCellFrame& other = *grid.view.frames.at(GGridView::frameKey(L"#name", second->serial));
    // Frames are in layout units and the dirty rectangle is in pixels, hence the scale. Starting 2
    // pixels lower and taking 4 off the height keeps the strip inside the line after rounding
    // down: top 10 and height 8 at 2.835 give 30 to 48, within 28.35 to 51.03.
    const float s = grid.unitScale();
    const QRect otherLine(0, int(other.visible.top() * s) + 2, 600,
                          int(other.visible.height() * s) - 4);
    // If the strip touched the editor, the paints below would not be the case under test.
    ASSERT_FALSE(otherLine.intersects(placed));
    // The second strip is the last 16 pixels on the right, 584 to 600, over the full height.
    for (const QRect& dirty : {otherLine, QRect(584, 0, 16, 200)}) {
        paint(dirty);
        EXPECT_FALSE(editor->isHidden()) << dirty.x() << "," << dirty.y();
        EXPECT_EQ(editor->geometry(), placed);
    }
}

// The editor parameters come from the part that shows the field in the record's line; a
// part without options, a field no part shows and a record without a line give nil.
TEST_F(GGridActionTest, TheEditorDefineIsThePartsEditorOptions) {
    bindItems();
    Record def("define");
    Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
    grid3test::addLayoutCell(area, 0, L"#no", L"lineeditor");
    Record& cell = area.push("cell");
    cell.push("position").setValueByName("x", 1);
    Record& part = cell.push("parts").push("part");
    part.setValueByName("field", std::wstring(L"#name"));
    part.setValueByName("editor", std::wstring(L"fieldselect"));
    // The options hang under the part in "editorex". The record editorDefine returns is that
    // node's content, so "component" is read from it directly.
    part.push("editorex").setValueByName("component", std::wstring(L":lib/选择.jm"));
    ASSERT_TRUE(grid.layout.lines.setDefine(def, grid.layout));
    grid.relayout(true);

    std::wstring component;
    EXPECT_TRUE(grid.editorDefine("r2", L"name").getValueByName("component", component));
    EXPECT_EQ(component, L":lib/选择.jm");
    EXPECT_FALSE(grid.editorDefine("r1", L"no").isValid());
    EXPECT_FALSE(grid.editorDefine("r1", L"price").isValid());
    EXPECT_FALSE(grid.editorDefine("r7", L"name").isValid());
}

TEST_F(GGridActionTest, ActionsWaitForDataWithoutPostingAgain) {
    grid.postAction(GGrid::Click, GGrid::MoveCursor, "0", L"");
    QCoreApplication::sendPostedEvents(&widget);
    EXPECT_EQ(widget.actions, 1);
    // Without data the entry cannot run, so it stays queued and the call returns false. Running
    // again changes nothing.
    EXPECT_FALSE(grid.runPostedActions());
    EXPECT_FALSE(grid.runPostedActions());
    grid.postAction(GGrid::Click, GGrid::MoveCursor, "1", L"");
    QCoreApplication::sendPostedEvents(&widget);
    // The second post adds an entry but no event, as the queue is already waiting for data.
    // Otherwise events would go on arriving with nothing to run.
    EXPECT_EQ(widget.actions, 1);
    EXPECT_EQ(grid.postedActionCount(), 2u);
    auto* local = dynamic_cast<G3::RecordDataSource*>(&grid.localSource());
    Record data("data");
    data.push("row").setValueByName("no", 1);
    data.push("row").setValueByName("no", 2);
    ASSERT_TRUE(local->setData(data, false));
    // Resuming posts one event although two entries wait, bringing the count from 1 to 2.
    grid.resumePostedActions();
    QCoreApplication::sendPostedEvents(&widget);
    EXPECT_EQ(widget.actions, 2);
    // One run takes the oldest entry only, so the cursor is on "0", the first row pushed, and not
    // yet on "1".
    EXPECT_TRUE(grid.runPostedActions());
    std::string cursor;
    local->getCursor(cursor);
    EXPECT_EQ(cursor, "0");
}

}  // namespace

namespace {

class GGridBindingTest : public grid3test::Grid3Test {
protected:
    // Sets the owner, fills the view and marks its root with the items' meta before handing it to
    // the grid, so the grid finds complete data when it binds. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value.
    kiv::IComponent* bindThroughGrid() {
        grid.setOwnerComponent(make("kiv.grid3test.DBComponentSpy"));
        kiv::IComponent* view = make("kiv.grid3test.DBView");
        grid3test::fillItems(view);
        kiv::BTree root;
        kiv::mvc3::IDBView::cast(view)->getTree(root);
        root.setAttrMetaDefine(grid3test::itemMeta());
        EXPECT_TRUE(grid.setDBView(view));
        return view;
    }

    GGrid grid{nullptr};
};

TEST_F(GGridBindingTest, AutoHeaderTakesTheFieldsInColumnOrder) {
    // Set before binding, because the field list is filled while the view is being bound; no
    // reload follows before it is checked.
    grid.autoHeader = true;
    kiv::IComponent* view = bindThroughGrid();
    const std::vector<std::wstring> expected = {L"no",  L"name",  L"price", L"code",
                                                L"day", L"stamp", L"grade", L"tint"};
    EXPECT_EQ(grid.fieldList, expected);
    const std::vector<std::string> columns = grid3test::callsOf(view, "column");
    ASSERT_EQ(columns.size(), expected.size());
    EXPECT_EQ(columns.front(), "column no 1");
    // Binding the view that is already bound returns false and does not ask for its columns again,
    // so the number of calls stays the same.
    EXPECT_FALSE(grid.setDBView(view));
    EXPECT_EQ(grid3test::callsOf(view, "column").size(), expected.size());
}

// Plugged first, data after (a view that reads its table once shown): the header is built from
// the columns the data brings, with their labels, above a line for each record.
TEST_F(GGridBindingTest, AutoHeaderIsBuiltWhenTheDataArrivesAfterBinding) {
    grid.autoHeader = true;
    // The steps of bindThroughGrid are written out here because this test needs them in another
    // order: the view is bound while empty and filled later.
    grid.setOwnerComponent(make("kiv.grid3test.DBComponentSpy"));
    kiv::IComponent* view = make("kiv.grid3test.DBView");
    ASSERT_TRUE(grid.setDBView(view));
    grid.reloadNow();
    EXPECT_TRUE(grid.layout.lines.headerArea.binds.empty());  // nothing to show yet
    grid3test::fillItems(view);
    kiv::BTree root;
    kiv::mvc3::IDBView::cast(view)->getTree(root);
    root.setAttrMetaDefine(grid3test::itemMeta());
    grid3test::call(view, "setColumns", std::vector<std::wstring>{L"no", L"name"});
    grid.reloadNow();
    const GArea& header = grid.layout.lines.headerArea;
    ASSERT_EQ(header.binds.size(), 2u);
    std::vector<std::wstring> labels;
    for (const auto& entry : header.cells) labels.push_back(entry.second->text);
    EXPECT_NE(std::find(labels.begin(), labels.end(), L"名称"), labels.end());
    ASSERT_NE(grid.layout.lines.scrolling.lineForKey("r1"), nullptr);
    ASSERT_NE(grid.layout.lines.scrolling.lineForKey("r2"), nullptr);
    EXPECT_EQ(grid.layout.lines.scrolling.lines.size(), 3u);  // the header and two records
    grid.reloadNow();  // the same columns: the header is kept
    EXPECT_EQ(grid.layout.lines.headerArea.binds.size(), 2u);
    // A layout applied afterwards is not replaced by the columns' header.
    Record def("define");
    Record& cell = def.push("header").push(kiv::toString(grid3test::itemMeta())).push("cell");
    cell.push("position");
    cell.setValueByName("majorfield", std::wstring(L"*no"));
    cell.push("parts").push("part").setValueByName("field", std::wstring(L"*no"));
    ASSERT_TRUE(grid.layout.lines.setDefine(def, grid.layout));
    grid.reloadNow();
    EXPECT_EQ(grid.layout.lines.headerArea.binds.size(), 1u);
}

TEST_F(GGridBindingTest, ReleasingTheOwnerUnregistersItFromTheView) {
    kiv::IComponent* owner = make("kiv.grid3test.DBComponentSpy");
    grid.setComponent(owner);
    kiv::IComponent* view = make("kiv.grid3test.DBView");
    ASSERT_TRUE(grid.setDBView(view));
    int registered = 0;
    kiv::ProcArgs args;
    // The view writes its count through this pointer, so the same arguments serve for both calls
    // and the variable holds the newest answer.
    args.push(&registered);
    view->kpc("registeredCount", args.data());
    EXPECT_EQ(registered, 1);
    grid.releaseOwner();
    EXPECT_EQ(grid.ownerComponent(), nullptr);
    view->kpc("registeredCount", args.data());
    EXPECT_EQ(registered, 0);
    EXPECT_EQ(grid3test::callsOf(view, "detach").size(), 1u);
}

TEST_F(GGridBindingTest, ClearingShowsNoRecordsUntilTheDataIsTakenAgain) {
    bindThroughGrid();
    grid.reloadNow();
    ASSERT_EQ(grid.layout.lines.scrolling.lines.size(), 2u);
    // Selects a line first, so that the count of 0 after clearing shows a selection dropped and
    // not one that never existed.
    ASSERT_TRUE(grid.view.selection.select(grid.layout.lines.scrolling.lines[0], true));
    grid.clear();
    EXPECT_TRUE(grid.layout.lines.scrolling.lines.empty());
    EXPECT_EQ(grid.view.selection.selectedCount(), 0u);
    // The lines return without another setDBView: clearing empties what is shown but keeps the
    // binding.
    grid.resetAndRefresh();
    EXPECT_EQ(grid.layout.lines.scrolling.lines.size(), 2u);
}

TEST_F(GGridBindingTest, TheCursorRecordBecomesTheSelection) {
    Record def("define");
    Record& area = def.push("repeat").push(kiv::toString(grid3test::itemMeta()));
    Record& cell = area.push("cell");
    cell.push("position");
    cell.push("parts").push("part").setValueByName("field", std::wstring(L"#no"));
    ASSERT_TRUE(grid.setBindDefine(def));
    kiv::IComponent* view = bindThroughGrid();
    grid.reloadNow();
    ASSERT_EQ(grid.layout.lines.scrolling.lines.size(), 2u);
    kiv::mvc3::IDBView::cast(view)->selectObject("r2", L"");
    // The cursor was moved in the view, not in the grid. This call carries it over at once, so the
    // selection can be read on the next lines.
    grid.syncCurrentRowNow();
    std::vector<std::string> ids;
    grid.view.selection.selectedIds(ids);
    EXPECT_EQ(ids, (std::vector<std::string>{"r2"}));
    Record states("states");
    // A record without any entries is still taken over as a valid set of states.
    grid.setFieldCheckStates(states);
    EXPECT_TRUE(grid.checkStates.isValid());
}

}  // namespace
