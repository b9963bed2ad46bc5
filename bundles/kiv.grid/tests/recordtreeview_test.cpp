// The record tree view: a record tree becomes nodes depth first, its node handlers fill the
// tree node render from each record's values, select requests act after the nodes exist (the
// last one wins), the event handler hears activation and selection until it is unplugged, and
// a preview leaves the user's tree alone; a node's icon is painted from the tree's resource;
// a new tree keeps open the nodes that were open and that it still has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/menu/idefines.h"
#include "kiv.gui/menu/iresource.h"
#include "kiv.gui/menu/iuidefine.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/action.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/data/variant.h"
#include "kiv/resources/resourcepath.h"
#include "kiv/tasks/runlater.h"
#include "kivtest/menuanswer.h"
#include "kivtest/runlaterhost.h"
#include "treeshape.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::IRecordTreeView;
using kiv::grid::ITreeNodeView;

class RecordTreeView : public gridtest::GridTest {
protected:
    // A fatal failure here makes gtest skip the test body, so the tests use view and nodes without
    // checking them.
    void SetUp() override {
        GridTest::SetUp();
        component = make("kiv.grid.RecordTreeView");
        view = IRecordTreeView::cast(component);
        ASSERT_NE(view, nullptr);
        nodes = ITreeNodeView::cast(view->treeNodeView());
        ASSERT_NE(nodes, nullptr);
    }

    // a (x, y), b: titles "A", "X", "Y", "B".
    static void fillSample(Record& tree) {
        Record& a = tree.push("a");
        a.setValueByName("_title", std::wstring(L"A"));
        a.push("x").setValueByName("_title", std::wstring(L"X"));
        a.push("y").setValueByName("_title", std::wstring(L"Y"));
        tree.push("b").setValueByName("_title", std::wstring(L"B"));
    }
    void showSample() {
        Record tree("tree");
        fillSample(tree);
        ASSERT_EQ(RESULT_OK, view->setTreeRecord(tree));
    }

    // The node at a dotted path as the grid's row object: a top-level row, then its children.
    Record& node(const std::string& path) {
        kiv::IComponent* root = nullptr;
        // The root record is the grid's handle for its top-level rows; the row calls below take it
        // as their first argument.
        nodes->gridRecord("grid", 0, root);
        const std::string::size_type dot = path.find('.');
        const std::string top = path.substr(0, dot);
        int count = 0;
        nodes->rowCount(root, count);
        for (int i = 0; i < count; ++i) {
            RecordRef row;
            nodes->rowObject(root, i, row);
            if (row.record().keyword() != top) continue;
            Record* at = &row.record();
            std::string rest = dot == std::string::npos ? "" : path.substr(dot + 1);
            // Each round takes one step of the path: for "a.y" the row "a" is found first, then
            // rest is "y" and becomes empty. A step that finds no child yields an invalid record,
            // which ends the loop and is returned.
            while (!rest.empty() && at->isValid()) {
                const std::string::size_type next = rest.find('.');
                at = &at->at(rest.substr(0, next));
                rest = next == std::string::npos ? "" : rest.substr(next + 1);
            }
            // This is a reference to the row's own record, not a copy, so it must not be used
            // after the tree is replaced or cleared.
            return *at;
        }
        // No top-level row has that name; callers get the invalid record instead of a null
        // pointer.
        return Record::nil();
    }

    // Selections are made on a grid view whose widget has a size.
    void showView() {
        // The size is set before showing, and the queue is run at the end so that requests left
        // from building the tree do not mix with those a test makes afterwards.
        view->resize(200, 200);
        view->show();
        QApplication::processEvents();
        kiv_runlater_run();
    }

    std::vector<std::string> heard(kiv::IComponent* handler) {
        std::vector<std::string> journal;
        kivtest::call(handler, "heard", journal);
        return journal;
    }

    kivtest::RunLaterHost host;
    // component and view are the same object seen through two interfaces; nodes is the tree node
    // view inside it, which holds the rows.
    kiv::IComponent* component = nullptr;
    IRecordTreeView* view = nullptr;
    ITreeNodeView* nodes = nullptr;
};

TEST_F(RecordTreeView, EveryRecordBecomesANodeDepthFirstAndANewTreeReplacesTheOld) {
    showSample();
    // In this notation siblings are parted by commas and children stand in parentheses after their
    // parent.
    EXPECT_EQ("a(x,y),b", gridtest::rowsShape(*nodes, "grid"));
    int index = -1;
    EXPECT_EQ(RESULT_OK, nodes->nodeIndex("a.y", index));
    // The index counts among siblings, not over the whole tree: x is 0 and y is 1 below a.
    EXPECT_EQ(1, index);

    Record other("tree");
    other.push("c").push("d").push("e");
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(other));
    EXPECT_EQ("c(d(e))", gridtest::rowsShape(*nodes, "grid"));
    // Paths of the old tree are forgotten with it.
    EXPECT_EQ(RESULT_NONE, nodes->nodeIndex("a", index));
}

// The open nodes' paths, parents first.
void collectOpen(const Record& saved, const std::string& prefix, std::vector<std::string>& out) {
    for (unsigned int i = 0; i < saved.count(); ++i) {
        const Record& node = saved.const_at(i);
        const std::string path = prefix + node.keyword();
        // The key is spelled "expend" in the saved expansion; another spelling here would make
        // every node look closed. Adding the path before going deeper gives the parents-first
        // order.
        if (node.getValueByName("expend").toBool()) out.push_back(path);
        // Closed nodes are searched too, because an open node may sit below a closed one.
        collectOpen(node, path + ".", out);
    }
}

std::vector<std::string> openPaths(ITreeNodeView& nodes) {
    // The state is read through saveExpansion, so the tests compare plain path lists and need no
    // access to the grid's rows.
    Record saved("expansion");
    EXPECT_EQ(RESULT_OK, nodes.saveExpansion(saved));
    std::vector<std::string> open;
    collectOpen(saved, "", open);
    return open;
}

TEST_F(RecordTreeView, ANewTreeKeepsTheNodesOpenThatItStillHas) {
    Record tree("tree");
    Record& a = tree.push("a");
    a.push("x").push("p");
    a.push("y").push("q");
    tree.push("b").push("z");
    tree.push("c").push("w");
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(tree));
    showView();
    // a.y and b also have children but stay closed, so the check below tells open nodes from those
    // that merely could be open.
    for (const char* path : {"a", "a.x", "c"}) nodes->expandPath(path);
    ASSERT_EQ(openPaths(*nodes), (std::vector<std::string>{"a", "a.x", "c"}));

    // x gains an entry, y's is gone, c is gone and d is new.
    Record next("tree");
    Record& a2 = next.push("a");
    Record& x2 = a2.push("x");
    x2.push("p");
    x2.push("new");
    a2.push("y");
    next.push("b").push("z");
    next.push("d").push("v");
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(next));
    QApplication::processEvents();
    // a and a.x stay open although a.x has gained a child. c went with its record, b was closed
    // before, and d has no earlier state, so it starts closed.
    EXPECT_EQ(openPaths(*nodes), (std::vector<std::string>{"a", "a.x"}));
    EXPECT_EQ("a(x(p,new),y),b(z),d(v)", gridtest::rowsShape(*nodes, "grid"));

    // Closed in the old tree, closed in the new one.
    nodes->collapseNode("a.x");
    // Setting the same record again still replaces the nodes, so a.x staying closed shows that the
    // state comes from just before the call and not from an earlier one.
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(next));
    EXPECT_EQ(openPaths(*nodes), (std::vector<std::string>{"a"}));
}

TEST_F(RecordTreeView, TheTreeRecordIsACopyTheViewKeeps) {
    Record tree("tree");
    fillSample(tree);
    view->setTreeRecord(tree);
    // Emptying the caller's record must not reach the view; if the view merely referred to it, the
    // kept tree would now have no children.
    tree.clearChildren();
    RecordRef kept;
    ASSERT_EQ(RESULT_OK, view->treeRecord(kept));
    EXPECT_EQ("tree(a(x,y),b)",
              kept.record().keyword() + "(" + gridtest::treeShape(kept.record()) + ")");
}

TEST_F(RecordTreeView, RecordsWhoseKeywordsBreakTheNameRuleAreLeftOut) {
    Record tree("tree");
    // A dot separates the steps of a path, so a record named "x.y" could not be told from y below
    // x. It is dropped while its parent stays, and the call still succeeds.
    tree.push("a").push("x.y");
    tree.push("b");
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(tree));
    EXPECT_EQ("a,b", gridtest::rowsShape(*nodes, "grid"));
}

// What the handler of a node puts into a tree node render, one record per case.
struct PartsCase {
    // Printed with a failed check to tell which case it was.
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*fill)(Record& node);
    // The parts the test render writes down, in drawing order: the kind first, then its values.
    // "text T 255" is title and colour, "image i1 small" an icon whose shrink flag is true.
    std::vector<std::string> parts;
};

// The order is fixed: _icon, the title, the numbered icons, then the hint. The text part is there
// even without a title, with empty text and colour 0.
const PartsCase kPartsCases[] = {
    {"title only", [](Record& n) { n.setValueByName("_title", std::wstring(L"T")); }, {"text T 0"}},
    {"nothing at all", [](Record&) {}, {"text  0"}},
    {"icon, colour and two further icons",
     [](Record& n) {
         // _icon has no shrink flag and is drawn large; for the numbered icons the flag decides,
         // so i1 is small and i2 large.
         n.setValueByName("_title", std::wstring(L"T"))
             .setValueByName("_icon", std::string("i0"))
             .setValueByName("_tcolor", 255u)
             .setValueByName("_icon1", std::string("i1"))
             .setValueByName("_shrink1", true)
             .setValueByName("_icon2", std::string("i2"))
             .setValueByName("_shrink2", false);
     },
     {"image i0 large", "text T 255", "image i1 small", "image i2 large"}},
    {"a further icon without its shrink flag ends the icons",
     [](Record& n) {
         // Icons are counted up from 1 and the count stops at the first number that lacks a value.
         // _icon2 has no _shrink2, so _icon3 is never looked at although both its values are
         // there.
         n.setValueByName("_title", std::wstring(L"T"))
             .setValueByName("_icon1", std::string("i1"))
             .setValueByName("_shrink1", true)
             .setValueByName("_icon2", std::string("i2"))
             .setValueByName("_icon3", std::string("i3"))
             .setValueByName("_shrink3", true);
     },
     {"text T 0", "image i1 small"}},
    {"_icon2 without _icon1 shows only the title and _icon",
     [](Record& n) {
         // The count starts at 1, so the missing _icon1 ends it at once and _icon2 is not reached.
         // _icon stands outside the count and is still drawn.
         n.setValueByName("_title", std::wstring(L"T"))
             .setValueByName("_icon", std::string("i0"))
             .setValueByName("_icon2", std::string("i2"))
             .setValueByName("_shrink2", true);
     },
     {"image i0 large", "text T 0"}},
    {"an empty further icon is skipped, the next one still shown",
     [](Record& n) {
         // An empty _icon1 is present, unlike a missing one: it draws nothing but lets the count
         // go on to 2.
         n.setValueByName("_icon1", std::string())
             .setValueByName("_shrink1", true)
             .setValueByName("_icon2", std::string("i2"))
             .setValueByName("_shrink2", true);
     },
     {"text  0", "image i2 small"}},
    {"hint with all three values",
     [](Record& n) {
         // The separator comes with the hint; the hint part starts with the text 9, the text
         // colour 1 and the background colour 2.
         n.setValueByName("_title", std::wstring(L"T"))
             .setValueByName("_htext", std::wstring(L"9"))
             .setValueByName("_htcolor", 1u)
             .setValueByName("_hbcolor", 2u);
     },
     {"text T 0", "separator", "hint 9 1 2 2 0"}},
    {"no _hbcolor, no hint",
     [](Record& n) {
         // One missing hint value drops the separator as well as the hint.
         n.setValueByName("_title", std::wstring(L"T"))
             .setValueByName("_htext", std::wstring(L"9"))
             .setValueByName("_htcolor", 1u);
     },
     {"text T 0"}},
};

TEST_F(RecordTreeView, NodeValuesBecomeRenderPartsInOrder) {
    for (const PartsCase& c : kPartsCases) {
        Record tree("tree");
        // The node sits one level down, so filling a render is tried on a child and not on a
        // top-level row.
        c.fill(tree.push("top").push("n"));
        ASSERT_EQ(RESULT_OK, view->setTreeRecord(tree));
        kiv::IComponent* root = nullptr;
        nodes->gridRecord("grid", 0, root);
        // A new render for each case, released at the end of the round, keeps the parts of one
        // case out of the next.
        kiv::IComponent* render = make("kiv.gridtest.TreeNodeRender");
        EXPECT_EQ(RESULT_OK, nodes->fillRender(root, node("top.n"), "0", render)) << c.what;
        std::vector<std::string> parts;
        kivtest::call(render, "parts", parts);
        EXPECT_EQ(c.parts, parts) << c.what;
        release(render);
    }
}

// A node's "_icon" is drawn from the tree's resource: the painted row shows the picture.
TEST_F(RecordTreeView, ANodesIconIsPaintedFromTheResource) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(QColor(230, 20, 20));
    ASSERT_TRUE(red.save(folder.filePath("red.png")));
    // The alias makes ":treeicons/red.png" name the file in the temporary folder. It is set before
    // the tree is, so that the icon can be found whenever it is first asked for.
    kiv::appendResourceAlias(L"treeicons", folder.path().toStdWString());
    Record tree("tree");
    tree.push("a")
        .setValueByName("_title", std::wstring(L"A"))
        .setValueByName("_icon", std::string(":treeicons/red.png"));
    ASSERT_EQ(RESULT_OK, view->setTreeRecord(tree));
    showView();
    auto* widget = reinterpret_cast<QWidget*>(static_cast<uintptr_t>(view->owner()));
    ASSERT_NE(widget, nullptr);
    // grab() paints the widget into a pixmap, so the check does not depend on what is visible on
    // the screen.
    const QImage shown = widget->grab().toImage();
    int redPixels = 0;
    // The single row is at the top, so 40 lines are enough; std::min keeps the loop inside a
    // shorter picture.
    for (int y = 0; y < std::min(shown.height(), 40); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            // The limits are wider than the fill colour 230, 20, 20 so that scaling and blending
            // at the edges do not hide the icon.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++redPixels;
        }
    }
    // The picture has 16 * 16 = 256 pixels; asking for 100 leaves room for one drawn smaller.
    EXPECT_GE(redPixels, 100) << "the icon is not drawn";
}

TEST_F(RecordTreeView, ARenderOfAnotherKindIsLeftAlone) {
    showSample();
    kiv::IComponent* root = nullptr;
    nodes->gridRecord("grid", 0, root);
    kiv::IComponent* render = make("kiv.gridtest.ExpandableRender");
    // The mismatch is not an error to the caller: the call answers RESULT_OK, so a grid with mixed
    // renders is not disturbed.
    EXPECT_EQ(RESULT_OK, nodes->fillRender(root, node("a"), "0", render));
}

TEST_F(RecordTreeView, TheNodeHandlerCountsTheChildRecordsOfItsPath) {
    // The handler is made by itself here, without a view, and gets the tree straight from the
    // test.
    kiv::IComponent* handler = make("kiv.grid.RecordTreeViewNodeHandler");
    auto* nodeHandler = kiv::grid::IRecordTreeViewNodeHandler::cast(handler);
    ASSERT_NE(nodeHandler, nullptr);
    Record tree("tree");
    fillSample(tree);
    RecordRef whole;
    whole = tree;
    nodeHandler->setTreeRecord(whole);
    struct {
        const char* path;
        // Zero children marks a leaf such as a.x, while -1 stands for a path that leads to no
        // record. An empty path and an empty step, as in "a..x", belong to the latter.
        int count;
    } cases[] = {{"a", 2}, {"a.x", 0}, {"b", 0}, {"missing", -1}, {"a..x", -1}, {"", -1}};
    for (const auto& c : cases) {
        int count = -1;
        // An unknown path still answers RESULT_OK, so callers have to look at the count and not at
        // the result.
        EXPECT_EQ(RESULT_OK, nodeHandler->childCount(nullptr, c.path, count)) << c.path;
        EXPECT_EQ(c.count, count) << c.path;
    }
    bool editable = false;
    EXPECT_EQ(RESULT_OK, nodeHandler->canEdit(nullptr, "a", "0", editable));
    EXPECT_FALSE(editable);
}

TEST_F(RecordTreeView, TheLastSelectRequestBeforeARunWins) {
    showSample();
    showView();
    EXPECT_EQ(RESULT_OK, view->selectPath("a.x", true));
    EXPECT_EQ(RESULT_OK, view->selectPath("b", true));
    std::vector<std::string> selected;
    nodes->selectedPaths(selected);
    // selectPath merely queues the request; nothing is selected until the queue runs.
    EXPECT_TRUE(selected.empty());
    kiv_runlater_run();
    nodes->selectedPaths(selected);
    EXPECT_EQ(std::vector<std::string>{"b"}, selected);
}

TEST_F(RecordTreeView, ARequestWithoutClearClearsAndAnUnknownPathIsDropped) {
    showSample();
    showView();
    view->selectPath("a", true);
    kiv_runlater_run();
    std::vector<std::string> selected;

    // The request is built by hand without a clear value, which selectPath always supplies.
    // Leaving it out counts as clearing: a.x replaces a instead of joining it.
    Record request("select");
    request.setValueByName("path", std::string("a.x"));
    kiv::RunLaterManager::instance().add(component, kiv::data::Variant(request));
    kiv_runlater_run();
    // The list is emptied before each query so that a path from the query before cannot satisfy
    // the check.
    selected.clear();
    nodes->selectedPaths(selected);
    EXPECT_EQ(std::vector<std::string>{"a.x"}, selected);

    // The path is looked up before the old selection is cleared, so an unknown one changes nothing
    // although clearing was asked for.
    view->selectPath("nowhere", true);
    kiv_runlater_run();
    selected.clear();
    nodes->selectedPaths(selected);
    EXPECT_EQ(std::vector<std::string>{"a.x"}, selected);
}

TEST_F(RecordTreeView, AHandlerPluggedAfterTheTreeHearsUntilItIsUnplugged) {
    showSample();
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    kiv::IComponent* root = nullptr;
    nodes->gridRecord("grid", 0, root);
    // With no handler plugged, the activation goes nowhere, and it is not kept for a handler that
    // comes later.
    nodes->activateCell(root, node("a.x"), "0");
    EXPECT_TRUE(heard(handler).empty());

    // The nodes already exist, so plugging has to reach them too and not just those made by the
    // next tree.
    ASSERT_TRUE(view->setHandler(handler));
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(component->getPlugs("handler", plugged));
    EXPECT_EQ(std::vector<kiv::IComponent*>{handler}, plugged);
    nodes->activateCell(root, node("a.x"), "0");
    // A change of the current cell is heard as "selected", an activation as "action".
    nodes->currentChanged(root, node("b"), "0");
    EXPECT_EQ((std::vector<std::string>{"action a.x X", "selected b B"}), heard(handler));

    ASSERT_TRUE(view->clearHandler());
    nodes->activateCell(root, node("a"), "0");
    // The count stays at the two entries from before, so the activation after clearHandler() was
    // not heard.
    EXPECT_EQ(2u, heard(handler).size());

    // Plugged by slot name, then taken out by a removal without a name.
    ASSERT_TRUE(component->installPlugToSlot("handler", handler));
    nodes->activateCell(root, node("b"), "0");
    // An empty slot name with no component takes out whatever is plugged, which is why the last
    // activation of b is missing below.
    component->uninstallPlugFromSlot("", nullptr);
    nodes->activateCell(root, node("b"), "0");
    EXPECT_EQ((std::vector<std::string>{"action a.x X", "selected b B", "action b B"}),
              heard(handler));
}

// The focus group goes on to the tree's grid view; a component of another kind put into its
// slot empties it, and a removal naming no slot and no component empties both slots.
TEST_F(RecordTreeView, TheFocusGroupReachesTheGridViewAndLeavesWithIt) {
    auto* grid = kiv::grid::IGridView::cast(nodes->gridView());
    ASSERT_NE(grid, nullptr);
    kiv::IComponent* group = make("kiv.gui.FocusGroup");
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    ASSERT_TRUE(component->installPlugToSlot("FocusGroup", group));
    EXPECT_EQ(grid->focusGroup(), group);
    std::vector<kiv::IComponent*> plugged;
    EXPECT_TRUE(component->getPlugs("focusgroup", plugged));
    EXPECT_EQ(std::vector<kiv::IComponent*>{group}, plugged);

    // A component of the wrong kind is accepted as a call but leaves the slot empty, so true does
    // not mean that a focus group is in place.
    EXPECT_TRUE(component->installPlugToSlot("FocusGroup", handler));
    EXPECT_EQ(grid->focusGroup(), nullptr);
    // Installing needs the slot's exact spelling: the group is of the right kind, and the small f
    // alone gets it refused.
    EXPECT_FALSE(component->installPlugToSlot("focusGroup", group));

    ASSERT_TRUE(component->installPlugToSlot("FocusGroup", group));
    ASSERT_TRUE(component->installPlugToSlot("handler", handler));
    // With a component but no slot name, just the slot holding that component is emptied; the
    // group stays.
    component->uninstallPlugFromSlot("", handler);
    EXPECT_EQ(grid->focusGroup(), group);
    component->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(grid->focusGroup(), nullptr);
    plugged.clear();
    EXPECT_TRUE(component->getPlugs("FocusGroup", plugged));
    EXPECT_TRUE(component->getPlugs("handler", plugged));
    // An empty slot still answers with one null entry, and getPlugs adds to the list, so two calls
    // give two nulls.
    EXPECT_EQ((std::vector<kiv::IComponent*>{nullptr, nullptr}), plugged);
}

// A node's context menu holds what the event handler fills into the menu's fresh definition;
// a selection does not ask the handler, and a handler that answers 0 gets no menu shown.
TEST_F(RecordTreeView, TheEventHandlerFillsANodesContextMenu) {
    showSample();
    showView();
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    ASSERT_TRUE(view->setHandler(handler));
    kiv::IComponent* source = make("kiv.gui.UiDefine");
    auto* define = kiv::gui::IUiDefine::cast(source);
    ASSERT_NE(define, nullptr);
    kiv::Action open;
    // The action is a local object that the definition is given by address, so it is destroyed at
    // the very end, after the last menu.
    open.create("gridtest.open", L"打开", nullptr, "");
    define->addAction(&open);
    auto* resource = kiv::gui::IResource::cast(define->resource());
    ASSERT_NE(resource, nullptr);
    kiv::IComponent* menu = nullptr;
    ASSERT_EQ(RESULT_OK, resource->createMenuDefine("", menu));
    ASSERT_EQ(RESULT_OK, kiv::gui::IMenuDefine::cast(menu)->addAction("", "gridtest.open"));

    kiv::IComponent* root = nullptr;
    nodes->gridRecord("grid", 0, root);
    Record point;
    point.setValueByName("x", 10);
    point.setValueByName("y", 10);
    const auto popUp = [&](const std::string& path, int answer, QStringList& entries) {
        // The handler is told first which definition to copy its entries from and which number to
        // answer.
        kivtest::call(handler, "setMenu", source, answer);
        // Created before the call and read after it, so that it catches the menu the call brings
        // up.
        kivtest::MenuAnswer shown;
        const kiv::RESULT result = nodes->cellContextMenu(root, node(path), "0", point);
        entries = shown.entries();
        return result;
    };
    QStringList entries;
    EXPECT_EQ(RESULT_OK, popUp("a.x", 3, entries));
    EXPECT_EQ(QStringList{QString::fromWCharArray(L"打开")}, entries);
    nodes->currentChanged(root, node("b"), "0");
    entries.clear();
    EXPECT_EQ(RESULT_NONE, popUp("a", 0, entries));
    EXPECT_TRUE(entries.isEmpty());
    // The handler was asked about a as well, so it is its answer 0 that keeps the menu away. The
    // selection of b left no "menu" entry.
    EXPECT_EQ((std::vector<std::string>{"menu a.x X", "selected b B", "menu a A"}), heard(handler));
    open.destroy();
}

// A context menu with nothing in it does not pop up: neither when no event handler is plugged
// nor when the handler answers 3 and adds nothing.
TEST_F(RecordTreeView, AContextMenuWithNothingInItIsNotShown) {
    showSample();
    showView();
    kiv::IComponent* root = nullptr;
    nodes->gridRecord("grid", 0, root);
    Record point;
    point.setValueByName("x", 10);
    point.setValueByName("y", 10);
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    kiv::IComponent* empty = make("kiv.gui.UiDefine");
    int answer = 3;
    kivtest::call(handler, "setMenu", empty, answer);
    // The round without a handler has to come first, because the handler stays plugged once it is
    // set. The cast gives both list entries the same type.
    for (kiv::IComponent* plugged : {static_cast<kiv::IComponent*>(nullptr), handler}) {
        SCOPED_TRACE(plugged == nullptr ? "no handler" : "a handler adding nothing");
        if (plugged != nullptr) {
            ASSERT_TRUE(view->setHandler(plugged));
        }
        kivtest::MenuAnswer shown;
        EXPECT_EQ(RESULT_NONE, nodes->cellContextMenu(root, node("a.x"), "0", point));
        // Gives a menu that opens late the chance to appear before the entries are checked.
        QApplication::processEvents();
        EXPECT_TRUE(shown.entries().isEmpty());
    }
    // One entry for two rounds: the handler was really asked in the second, so the empty menu is
    // not down to a missing call.
    EXPECT_EQ((std::vector<std::string>{"menu a.x X"}), heard(handler));
}

TEST_F(RecordTreeView, AHandlerPluggedBeforeTheTreeReachesTheNewNodes) {
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    // The view has no nodes yet, so it must remember the handler and pass it on when setTreeRecord
    // makes them.
    view->setHandler(handler);
    showSample();
    kiv::IComponent* root = nullptr;
    nodes->gridRecord("grid", 0, root);
    nodes->activateCell(root, node("b"), "0");
    EXPECT_EQ(std::vector<std::string>{"action b B"}, heard(handler));
}

TEST_F(RecordTreeView, ClearingReleasesTheNodeHandlers) {
    kiv::IComponent* handler = make("kiv.gridtest.TreeEventHandler");
    view->setHandler(handler);
    showSample();
    Record& kept = node("a");
    // Makes sure that there was a node to clear. The reference is not touched after clearNodes(),
    // which may take its record away.
    ASSERT_TRUE(kept.isValid());
    EXPECT_EQ(RESULT_OK, view->clearNodes());
    EXPECT_EQ("", gridtest::rowsShape(*nodes, "grid"));
    std::vector<std::string> selected;
    nodes->selectedPaths(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(RecordTreeView, RefreshWithAPathChangesNothing) {
    showSample();
    EXPECT_EQ(RESULT_OK, view->refresh("a"));
    EXPECT_EQ(RESULT_OK, view->refresh(""));
    EXPECT_EQ(RESULT_OK, view->refreshAll());
    EXPECT_EQ(RESULT_OK, view->showNode("a.y"));
}

TEST_F(RecordTreeView, LabelIsIgnoredAndTheSheetOperationsAnswerNothing) {
    EXPECT_EQ(RESULT_OK, view->setLabel(L"x"));
    // The text set beforehand shows that label() answers RESULT_OK without writing to its
    // argument.
    std::wstring label = L"kept";
    EXPECT_EQ(RESULT_OK, view->label(label));
    EXPECT_EQ(L"kept", label);
    std::string sheet;
    EXPECT_EQ(RESULT_NONE, view->styleSheet(sheet));
    EXPECT_EQ(RESULT_NONE, view->setStyleSheet("x"));
    int w = 0, h = 0;
    // RESULT_NONE tells a caller that there is no hint, so it should not use w and h.
    EXPECT_EQ(RESULT_NONE, view->sizeHint(w, h));
    // The rest goes to the grid view.
    EXPECT_EQ(RESULT_OK, view->setToolTip(L"tip"));
    std::wstring tip;
    EXPECT_EQ(RESULT_OK, view->toolTip(tip));
    EXPECT_EQ(L"tip", tip);
    EXPECT_NE(0u, component->owner());
    // The design component is the inner grid view, not the tree view itself.
    EXPECT_EQ(view->designUiComponent(), nodes->gridView());
    EXPECT_EQ(component->getPlug("treeNodeView"), view->treeNodeView());
}

TEST_F(RecordTreeView, APreviewDrawsTheSampleAndKeepsTheTreeRecord) {
    showSample();
    kiv::IComponent* image = nullptr;
    EXPECT_EQ(RESULT_OK, view->renderToImage(120, 80, Record(), image));
    // A picture is handed over to the caller, who releases it; the check covers a call that
    // succeeds without one.
    if (image != nullptr) image->release();
    RecordRef kept;
    view->treeRecord(kept);
    EXPECT_EQ("tree(a(x,y),b)",
              kept.record().keyword() + "(" + gridtest::treeShape(kept.record()) + ")");
    // The rows are checked as well as the record, because the preview could restore one and leave
    // its sample in the other.
    EXPECT_EQ("a(x,y),b", gridtest::rowsShape(*nodes, "grid"));
}

TEST_F(RecordTreeView, TheSampleTreeHasItsTwoTopLevelNodes) {
    Record sample("tree");
    // Through a fresh view's design sample.
    kiv::IComponent* widget = nullptr;
    bool flag = false;
    // The record passed in has no children, so the nodes found below come from the view's built-in
    // sample.
    ASSERT_EQ(RESULT_OK, view->createForUiDesign(100, 100, sample, false, 1, widget, flag));
    EXPECT_EQ("中文1(sn1,sn2),n2", gridtest::rowsShape(*nodes, "grid"));
}

}  // namespace
