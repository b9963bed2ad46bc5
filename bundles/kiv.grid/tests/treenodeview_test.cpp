// The tree node view as a component: its grid's rows follow the node edits, questions about a
// node reach the node's handler with the node's path, a childless node asks its handler each
// time, expansion is opened level by level and saved as "expend", and a handler that goes away
// takes exactly its nodes along.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/inodehandler.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/runlaterhost.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::IGrid;
using kiv::grid::INodeHandler;
using kiv::grid::ITreeNodeView;
using kiv::grid::RowHandle;

// Each test builds a small node tree through `view` and reads it back in two ways: `node` walks
// the view's own records, while `gridRows` walks the rows of the grid the view owns and matches
// them to those records. A difference between the two shows up as a wrong name, a wrong order or a
// "?" in the expected string.
class TreeNodeView : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        view = ITreeNodeView::cast(make("kiv.grid.TreeNodeView"));
        ASSERT_NE(view, nullptr);
        grid = IGrid::cast(view->grid());
        ASSERT_NE(grid, nullptr);
        // Fills `root`, which the tests hand back as the first argument of rowCount, rowObject,
        // activateCell and the other model calls, so this has to come before any of them.
        view->gridRecord("grid", 0, root);
    }

    INodeHandler* makeHandler() {
        auto* handler = INodeHandler::cast(make("kiv.gridtest.NodeHandler"));
        EXPECT_NE(handler, nullptr);
        return handler;
    }
    // Reads the log kept by the test handler through a call by name, since INodeHandler itself is
    // only the interface the view talks to.
    std::vector<std::string> journal(INodeHandler* handler) {
        std::vector<std::string> out;
        kivtest::call(handler, "journal", out);
        return out;
    }
    // The node at the path, found through the rows the view hands its grid.
    Record& node(const std::string& path) {
        std::string rest = path;
        Record* at = nullptr;
        // Takes one name off the front per round: "a.b.c" gives "a" with "b.c" left, then "b",
        // then "c". Without a dot, substr(0, npos) takes the whole rest and the loop ends. An
        // empty path never enters the loop and yields the nil record.
        while (!rest.empty()) {
            const std::string::size_type dot = rest.find('.');
            const std::string name = rest.substr(0, dot);
            rest = dot == std::string::npos ? "" : rest.substr(dot + 1);
            // Only the first name is searched among the view's top rows; deeper names are looked
            // up in the record found so far. `at` cannot be null in a later round, because a
            // missing first name returns at once.
            if (at == nullptr) {
                int count = 0;
                view->rowCount(root, count);
                for (int i = 0; i < count && at == nullptr; ++i) {
                    RecordRef row;
                    view->rowObject(root, i, row);
                    // The address is used after the local `row` is gone, so the record must be
                    // held by the view's tree and not by this reference alone.
                    if (row.record().keyword() == name) at = &row.record();
                }
                if (at == nullptr) return Record::nil();
            } else {
                at = &at->at(name);
            }
        }
        return at != nullptr ? *at : Record::nil();
    }
    // The grid's rows under the parent row, by node name, loading them as a paint would.
    std::string gridRows(RowHandle parent = 0) {
        std::string out;
        // The number of children is not asked for: the loop runs until childRow stops answering
        // RESULT_OK, so a row without children ends at index 0 and adds no parentheses.
        for (int i = 0;; ++i) {
            RowHandle row = 0;
            if (grid->childRow(parent, i, row) != RESULT_OK) break;
            Record* object = nullptr;
            int count = 0;
            view->rowCount(root, count);
            // The row's object is found back through the grid's row lookup of each node.
            for (const std::string& path : paths) {
                RecordRef ref;
                // A listed path may name a node that does not exist yet or any more, as "n" does
                // early in the first test; a missing top node gives the nil record, which must not
                // match a row.
                ref = node(path);
                RowHandle at = 0;
                if (grid->rowOf(ref, at) == RESULT_OK && at == row) object = &node(path);
            }
            if (i > 0) out += ",";
            out += object != nullptr ? object->keyword() : "?";
            // Recursion puts the children in parentheses behind their parent, so a with x and y
            // followed by b reads "a(x,y),b".
            const std::string children = gridRows(row);
            if (!children.empty()) out += "(" + children + ")";
        }
        return out;
    }

    kivtest::RunLaterHost host;
    // Raw pointers that this class does not release itself. SetUp fills `view` first, because
    // `grid` and `root` are both obtained from it.
    ITreeNodeView* view = nullptr;
    IGrid* grid = nullptr;
    kiv::IComponent* root = nullptr;
    // The candidates gridRows tries for each row. A test has to list every path it expects to see,
    // or the row is printed as "?".
    std::vector<std::string> paths;
};

TEST_F(TreeNodeView, TheGridsRowsFollowEveryEdit) {
    INodeHandler* h = makeHandler();
    paths = {"a", "b", "c", "a.x", "a.y", "a.z", "n"};
    for (const char* path : {"a", "b", "a.x", "a.y"}) ASSERT_EQ(RESULT_OK, view->addNode(path, h));
    // topRow returns the handle through a parameter, so a lambda called on the spot turns it into
    // an argument. Top row 0 is "a" at this point, and it stays open through the edits below.
    ASSERT_EQ(RESULT_OK, grid->expandRow([&] {
        RowHandle row = 0;
        grid->topRow(0, row);
        return row;
    }()));
    EXPECT_EQ("a(x,y),b", gridRows());
    // The first path is the existing node and the second the new one, which lands in front of it:
    // a,b becomes a,c,b.
    EXPECT_EQ(RESULT_OK, view->insertNode("b", "c", h));
    EXPECT_EQ("a(x,y),c,b", gridRows());
    // Swaps positions 0 and 2 and leaves c between them; the children of "a" travel with it.
    EXPECT_EQ(RESULT_OK, view->swapNodes("a", "b"));
    EXPECT_EQ("b,c,a(x,y)", gridRows());
    EXPECT_EQ(RESULT_OK, view->swapNodes("a.x", "a.y"));
    EXPECT_EQ("b,c,a(y,x)", gridRows());
    // An open parent that changed places takes its new child under its own row.
    EXPECT_EQ(RESULT_OK, view->addNode("a.z", h));
    EXPECT_EQ("b,c,a(y,x,z)", gridRows());
    EXPECT_EQ(RESULT_OK, view->removeNode("c"));
    EXPECT_EQ("b,a(y,x,z)", gridRows());
    // A move can rename: "b" leaves its place and turns up as "n". Index 5 lies past the end of
    // the two nodes, so the node goes last.
    EXPECT_EQ(RESULT_OK, view->moveNode("b", "n", 5));
    EXPECT_EQ("a(y,x,z),n", gridRows());
    // The empty path stands for the top level. Both names exist already, so only their order
    // changes, and "a" keeps its children.
    EXPECT_EQ(RESULT_OK, view->setChildren("", {"n", "a"}, {h, h}));
    EXPECT_EQ("n,a(y,x,z)", gridRows());
}

// Called by name, as a script or another bundle calls it: each new child answers through the
// handler given at its position, a kept child keeps its subtree, and lists of unequal length
// change nothing.
TEST_F(TreeNodeView, SetChildrenByNameGivesEachChildItsHandler) {
    INodeHandler* first = makeHandler();
    INodeHandler* second = makeHandler();
    paths = {"a", "a.x", "b", "n"};
    view->addNode("a", first);
    view->addNode("a.x", first);
    view->addNode("b", first);
    std::string top;
    std::vector<std::string> names{"n", "a"};
    // Paired by position with `names`: "n" gets `second`, and "a" gets `first`.
    kiv::grid::NodeHandlerList handlers{second, first};
    ASSERT_EQ(RESULT_OK, kivtest::call(view, "setChildren", top, names, handlers));
    EXPECT_EQ("n,a(x)", gridRows());
    view->activateCell(root, node("n"), "0");
    view->activateCell(root, node("a.x"), "0");
    // Only the last entry is compared, so whatever the handlers logged while the rows were read
    // does not matter.
    EXPECT_EQ("activateCell n", journal(second).back());
    EXPECT_EQ("activateCell a.x", journal(first).back());

    std::vector<std::string> three{"p", "q", "r"};
    // Lists of unequal length are still answered with RESULT_OK, so the result does not tell a
    // caller that nothing changed. An unknown parent, tested at the end, does give RESULT_NONE.
    EXPECT_EQ(RESULT_OK, kivtest::call(view, "setChildren", top, three, handlers));
    EXPECT_EQ("n,a(x)", gridRows()) << "two handlers for three names change nothing";
    std::vector<std::string> none;
    kiv::grid::NodeHandlerList noHandlers;
    // Two empty lists are of equal length, so this is a real edit, and it removes every top node.
    EXPECT_EQ(RESULT_OK, kivtest::call(view, "setChildren", top, none, noHandlers));
    EXPECT_EQ("", gridRows());
    std::string missing = "zz";
    EXPECT_EQ(RESULT_NONE, kivtest::call(view, "setChildren", missing, names, handlers));
}

TEST_F(TreeNodeView, RefusedEditsChangeNothing) {
    INodeHandler* h = makeHandler();
    view->addNode("a", h);
    view->addNode("b", h);
    // In turn: a parent "a.b" that does not exist, a name with a slash, an empty path, a bracketed
    // index, an empty name between two dots, and a name already taken.
    for (const char* path : {"a.b.c", "x/y", "", "[0]", "a..b", "a"})
        EXPECT_EQ(RESULT_NONE, view->addNode(path, h)) << path;
    // Inserting or moving onto a sibling's name is refused like adding it, and the empty path
    // cannot be removed.
    EXPECT_EQ(RESULT_NONE, view->insertNode("a", "b", h));
    EXPECT_EQ(RESULT_NONE, view->moveNode("a", "b", 0));
    EXPECT_EQ(RESULT_NONE, view->removeNode(""));
    int count = 0;
    view->childNodeCount("", count);
    EXPECT_EQ(2, count);
    // Starting from -1 makes sure the 1 was written by the call; with the count of 2 it shows that
    // both nodes kept their places.
    int index = -1;
    view->nodeIndex("b", index);
    EXPECT_EQ(1, index);
}

TEST_F(TreeNodeView, QuestionsReachTheHandlerWithThePath) {
    INodeHandler* h = makeHandler();
    view->addNode("a", h);
    view->addNode("a.x", h);
    view->fillRender(root, node("a.x"), "0", nullptr);
    view->activateCell(root, node("a"), "0");
    view->currentChanged(root, node("a.x"), "0");
    // The whole journal is compared, so an extra question would fail too. A change of the current
    // cell reaches the handler as "nodeSelected".
    EXPECT_EQ((std::vector<std::string>{"fillRender a.x", "activateCell a", "nodeSelected a.x"}),
              journal(h));
    // A record that is no node of the view gets no answer.
    Record stranger("a");
    // The stranger carries the same keyword as the node "a", so a match by name alone would
    // wrongly answer here.
    EXPECT_EQ(RESULT_NONE, view->activateCell(root, stranger, "0"));
    EXPECT_EQ(RESULT_NONE, view->activateCell(root, node(""), "0"));
}

TEST_F(TreeNodeView, AChildlessNodeAsksItsHandlerEachTime) {
    INodeHandler* h = makeHandler();
    view->addNode("a", h);
    view->addNode("b", h);
    view->addNode("b.x", h);
    std::string path = "a";
    int four = 4;
    // Makes the handler claim four children for "a", although the view holds no child node for it.
    kivtest::call(h, "setChildCount", path, four);
    // Two rounds show that the handler's answer is not remembered. "b" has a child node, so its
    // count of 1 comes from the view, and the journal holds just the two questions about "a".
    for (int i = 0; i < 2; ++i) {
        int count = -1;
        EXPECT_EQ(RESULT_OK, view->childCount(root, node("a"), count));
        EXPECT_EQ(4, count);
        EXPECT_EQ(RESULT_OK, view->childCount(root, node("b"), count));
        EXPECT_EQ(1, count);
    }
    EXPECT_EQ((std::vector<std::string>{"childCount a", "childCount a"}), journal(h));
}

TEST_F(TreeNodeView, ExpandPathOpensEveryLevelAndSaveExpansionMarksOpenNodes) {
    INodeHandler* h = makeHandler();
    // Parents come before their children in the list, since a node under a missing parent is
    // refused.
    for (const char* path : {"a", "a.b", "a.b.c", "a.b.c.d", "e", "e.f"}) view->addNode(path, h);
    EXPECT_EQ(RESULT_OK, view->expandPath("a.b.c"));
    EXPECT_EQ(RESULT_NONE, view->expandPath("a.zz"));
    Record saved("expansion");
    ASSERT_EQ(RESULT_OK, view->saveExpansion(saved));
    bool open = false;
    // The value has to be present and true. `open` keeps its last value when nothing is found, so
    // the return value must be tested as well.
    EXPECT_TRUE(saved.at("a").getValueByName("expend", open) && open);
    EXPECT_TRUE(saved.at("a").at("b").getValueByName("expend", open) && open);
    EXPECT_TRUE(saved.at("a").at("b").at("c").getValueByName("expend", open) && open);
    // The path's last node is opened too, but not what lies below it: "d" has no "expend" value at
    // all.
    EXPECT_FALSE(saved.at("a").at("b").at("c").at("d").getValueByName("expend", open));
    EXPECT_FALSE(saved.at("e").getValueByName("expend", open));
    // A closed node is left unmarked, yet its children are still written.
    EXPECT_TRUE(saved.at("e").at("f").isValid());
}

// A node selected under a closed node never opened: the node opens with all its children.
TEST_F(TreeNodeView, SelectingAChildOfAClosedNodeShowsEveryChildOfIt) {
    INodeHandler* h = makeHandler();
    ASSERT_EQ(RESULT_OK, view->addNode("scene", h));
    const std::vector<std::string> names{"title", "button", "edit", "list"};
    ASSERT_EQ(RESULT_OK,
              view->setChildren("scene", names, std::vector<INodeHandler*>(names.size(), h)));
    ASSERT_EQ(RESULT_OK, view->selectNode("scene.button", true));
    std::vector<std::string> selected;
    view->selectedPaths(selected);
    EXPECT_EQ(selected, std::vector<std::string>{"scene.button"});
    // If opening had loaded only the selected child, the three siblings would have no row here.
    for (const char* path : {"scene.title", "scene.button", "scene.edit", "scene.list"}) {
        RecordRef object;
        object = node(path);
        RowHandle row = 0;
        EXPECT_EQ(RESULT_OK, grid->rowOf(object, row)) << path;
    }
}

TEST_F(TreeNodeView, AReleasedHandlerTakesExactlyItsNodes) {
    INodeHandler* kept = makeHandler();
    INodeHandler* going = makeHandler();
    view->addNode("a", kept);
    view->addNode("b", going);
    view->addNode("c", going);
    view->addNode("d", kept);
    view->addNode("d.x", going);
    view->addNode("d.y", kept);
    // "b" and "c" are neighbours, so a pass that stepped on after removing "b" would miss "c";
    // "d.x" checks that nodes below a kept parent go as well.
    release(going);
    int count = 0;
    view->childNodeCount("", count);
    EXPECT_EQ(2, count);
    int index = -1;
    EXPECT_EQ(RESULT_OK, view->nodeIndex("d", index));
    // "d" moves up from index 3 to 1 once "b" and "c" are gone, and "d.y" from 1 to 0.
    EXPECT_EQ(1, index);
    view->childNodeCount("d", count);
    EXPECT_EQ(1, count);
    EXPECT_EQ(RESULT_OK, view->nodeIndex("d.y", index));
    EXPECT_EQ(0, index);
    paths = {"a", "d", "d.y"};
    grid->expandRow([&] {
        RowHandle row = 0;
        // Top row 1 is now "d", which has to be open for its remaining child to be part of the
        // expected rows.
        grid->topRow(1, row);
        return row;
    }());
    EXPECT_EQ("a,d(y)", gridRows());
}

TEST_F(TreeNodeView, IsReadyOnceMadeAndOffersItsParts) {
    EXPECT_TRUE(view->isReady());
    EXPECT_EQ(RESULT_OK, view->isModelReady());
    for (const char* plug : {"viewModel", "resource", "dbFactory", "recordTemplate", "grid",
                             "styleTable", "gridView", "uiDefine"})
        EXPECT_NE(nullptr, view->getPlug(plug)) << plug;
    std::string templateId;
    INodeHandler* h = makeHandler();
    view->addNode("a", h);
    // The view itself names the record template for a node; the handler is not given one to
    // return.
    EXPECT_EQ(RESULT_OK, view->objectTemplate(root, node("a"), templateId));
    EXPECT_EQ("treenode", templateId);
}

}  // namespace
