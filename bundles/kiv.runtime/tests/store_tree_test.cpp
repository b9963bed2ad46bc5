/*
 * Builds small trees through a BTreeView's root, changes them, and checks the child order together
 * with the view's id map, which has to follow each change. A BTree value is a handle: copying one
 * shares the node, so a test that holds a copy can watch a node after it has left its parent,
 * while the index operator gives the handle inside the parent's own list. Changes also gather in
 * the view until update reports them to its handler, so tests that count handler calls must call
 * update first. The last tests cover the binary form, both whole and damaged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kiv/base/bytearray.h"
#include "kiv/data/variant.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;
using kiv::ByteArray;
using kivtest::childIds;

namespace {

// Root children A (children A1, A2) and B, all free nodes.
struct RowTree {
    // The view has to be declared before root, because members are initialized in declaration
    // order and root is bound to a node the view owns. A copied RowTree would have its root still
    // bound to the source's view.
    BTreeView view;
    BTree& root = view.root();

    // In preorder the rows are A 0, A1 1, A2 2 and B 3; the positions expected by the tests rest
    // on this order.
    RowTree() {
        BTree& a = root.addFreeNode(kivtest::itemMeta(), "A");
        a.addFreeNode(kivtest::itemMeta(), "A1");
        a.addFreeNode(kivtest::itemMeta(), "A2");
        root.addFreeNode(kivtest::itemMeta(), "B");
    }
};

// A default-built handle has no node, yet each query still returns a value: index -1, indent 0,
// and a nil result from find. The shared nil handle refuses to be a copy target, since writing
// into it would change what every failed lookup returns.
TEST(TreeTest, AnEmptyHandleAnswersNeutrally) {
    BTree t;
    EXPECT_TRUE(t.isExpand());
    EXPECT_EQ(t.index(), -1);
    EXPECT_EQ(t.indent(), 0);
    EXPECT_EQ(t.fullId(), "");
    EXPECT_TRUE(t.root().isEmpty());
    EXPECT_EQ(t.type(), BTree::EMPTY_NODE);
    EXPECT_TRUE(t.find("x").isNil());
    EXPECT_FALSE(BTree::nil().copyFrom(t));
    EXPECT_FALSE(BTree::nil().copyData(t));
    EXPECT_TRUE(BTree::nil().isEmpty());
}

TEST(TreeTest, RowsAndSearchFollowPreorder) {
    RowTree t;
    struct Case {
        int pos;
        bool visibleOnly;
        bool collapseA;
        const char* id;  // null: nil
    };
    // With A open, row 3 is B and row 4 is past the end, so nil. With A collapsed, the visible
    // rows are only A and B, which puts B at row 1; without visibleOnly the same collapse is
    // ignored and row 1 is still A1.
    const Case cases[] = {
        {0, false, false, "A"},     {1, false, false, "A1"}, {3, false, false, "B"},
        {4, false, false, nullptr}, {1, true, true, "B"},    {1, false, true, "A1"},
        {-1, false, false, ""},
    };
    for (const Case& c : cases) {
        if (c.collapseA) t.root[0].unexpand();
        const BTree& found = t.root.findByPos(c.pos, c.visibleOnly);
        if (c.id == nullptr) {
            EXPECT_TRUE(found.isNil()) << c.pos;
        } else {
            EXPECT_EQ(found.id(), c.id) << c.pos;
        }
        // The cases share one tree, so the collapse is undone before the next case runs.
        t.root[0].expand();
    }

    // The position is passed by reference and comes back as 4, while findByPos above has B at row
    // 3: here the count includes the root as well, so the two numbers are not interchangeable.
    int pos = 0;
    EXPECT_EQ(t.root.find("B", pos, true).id(), "B");
    EXPECT_EQ(pos, 4);
    // findNext goes to the first child if there is one (A gives A1), otherwise to the next sibling
    // (A1 gives A2). It does not climb: A2 is the last child, so the answer is nil and not B.
    EXPECT_TRUE(t.root.findNext("A2").isNil());
    EXPECT_EQ(t.root.findNext("A").id(), "A1");
    EXPECT_EQ(t.root.findNext("A1").id(), "A2");
    // findPrevious looks at siblings only. The row before B in preorder is A2, yet the answer is
    // A.
    EXPECT_EQ(t.root.findPrevious("B").id(), "A");
    EXPECT_TRUE(t.root.findPrevious("A").isNil());
    EXPECT_EQ(t.root.end(false).id(), "B");
    EXPECT_EQ(t.root[0].end(false).id(), "A2");
    // find goes through the view's index, from any node of the view.
    EXPECT_EQ(t.root[1].find("A2").id(), "A2");
    EXPECT_TRUE(t.root.find("none").isNil());
}

// Levels count from the node the call is made on: seen from the root, c is level 1 and g is level
// 2.
TEST(TreeTest, FoldLevels) {
    // root - c (list) - g (list) - x
    BTreeView view;
    BTree& c = view.root().addFreeNode(L"", "c");
    BTree& g = c.addFreeNode(L"", "g");
    g.addFreeNode(L"", "x");
    c.unexpand();
    g.unexpand();

    // Both lists start collapsed, so opening one level reaches c and leaves g closed.
    EXPECT_TRUE(view.root().expand(1));
    EXPECT_TRUE(c.isExpand());
    EXPECT_FALSE(g.isExpand());
    EXPECT_TRUE(view.root().expand(2));
    EXPECT_TRUE(g.isExpand());

    // Collapsing at level 2 closes g but leaves c above it open. The result tells whether anything
    // changed, which is why the same call returns false the second time.
    EXPECT_TRUE(view.root().unexpand(2));
    EXPECT_TRUE(c.isExpand());
    EXPECT_FALSE(g.isExpand());
    EXPECT_FALSE(view.root().unexpand(2));  // nothing left to collapse at that depth
    EXPECT_TRUE(view.root().unexpand(0));
    EXPECT_FALSE(c.isExpand());
    // Level 0 sets no depth limit: one call opens both c and g.
    EXPECT_TRUE(view.root().expand(0));
    EXPECT_TRUE(c.isExpand() && g.isExpand());

    // An emptied list stays; clearing drops it.
    BTree& leaf = g;
    // The leaf reference is g itself, not a copy, and g is still open from the call above.
    // Removing x leaves it with an empty list, which cannot be expanded.
    ASSERT_TRUE(leaf.remove(0));
    EXPECT_FALSE(leaf.expand());
    EXPECT_TRUE(leaf.end(false).isNil());
    EXPECT_FALSE(leaf.toggle());  // the list is empty
    EXPECT_FALSE(leaf.isExpand());
    leaf.clearChildren();
    EXPECT_FALSE(leaf.toggle());
    EXPECT_FALSE(leaf.isExpand());  // without a list the state stays
}

// Matches sit before, after and inside the kept node k, so the search has to go on past the first
// hit and go down into children. The result is true if at least one node was removed.
TEST(TreeTest, RemoveByIdTakesEveryMatch) {
    BTreeView view;
    BTree& root = view.root();
    root.addFreeNode(L"", "x");
    BTree& keep = root.addFreeNode(L"", "k");
    keep.addFreeNode(L"", "x");
    keep.addFreeNode(L"", "y");
    root.addFreeNode(L"", "x");
    EXPECT_TRUE(root.removeById("x"));
    // Removing the first x moves k from index 1 to index 0.
    EXPECT_EQ(childIds(root), std::vector<std::string>{"k"});
    EXPECT_EQ(childIds(root[0]), std::vector<std::string>{"y"});
    EXPECT_TRUE(view.at("x").isNil());
    EXPECT_FALSE(root.removeById("x"));
}

TEST(TreeTest, PositionAndFullIds) {
    RowTree t;
    BTree& a2 = t.root[0][1];
    // The full id joins the ids from the topmost node down with dots. The root adds its own part
    // in front, hence the leading dot; once A is cut off and is itself the top, the same node
    // gives "A.A2".
    EXPECT_EQ(a2.fullId(), ".A.A2");
    EXPECT_EQ(a2.indent(), 2);
    EXPECT_EQ(a2.index(), 1);
    EXPECT_TRUE(a2.root().is(t.root));
    EXPECT_EQ(a2.treeview(), &t.view);

    // A handle held by value keeps the removed node and its children alive. A reference to the
    // root's slot 0 would not do, as that slot belongs to B after the removal.
    BTree held = t.root[0];
    ASSERT_TRUE(t.root.remove(0));
    EXPECT_TRUE(held.parent().isEmpty());
    EXPECT_EQ(held.indent(), 0);
    EXPECT_EQ(held.count(), 2u);
    EXPECT_EQ(held[1].fullId(), "A.A2");
    EXPECT_TRUE(t.view.at("A1").isNil());  // the removed subtree left the view
    EXPECT_EQ(held.treeview(), nullptr);
}

// Ids need not be unique among nodes, but the map has one entry for each id. Both nodes stay in
// the tree and only the later one can be looked up.
TEST(TreeTest, TheLastRegisteredOfOneIdWins) {
    BTreeView view;
    view.root().addFreeNode(L"", "same");
    BTree& second = view.root().addFreeNode(L"", "same");
    EXPECT_TRUE(view.at("same").is(second));
}

// After copyData both nodes point at one record, so an id or value set through either shows in the
// other. Use copyFrom where the copy must be independent.
TEST(TreeTest, CopyDataSharesTheRecord) {
    BTreeView view;
    BTree& a = view.root().addFreeNode(kivtest::itemMeta(), "a");
    BTree& b = view.root().addFreeNode(kivtest::itemMeta(), "b");
    ASSERT_TRUE(a.setValue(L"n", 7));
    ASSERT_TRUE(b.copyData(a));
    b.setId("renamed");
    EXPECT_EQ(a.id(), "renamed");
    int n = 0;
    EXPECT_TRUE(b.getValue(L"n", n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(b.copyData(a));  // already shared
}

TEST(TreeTest, CopyFromMakesADeepCopy) {
    RowTree t;
    BTree copy;
    ASSERT_TRUE(copy.copyFrom(t.root[0]));
    EXPECT_EQ(copy.id(), "A");
    EXPECT_EQ(childIds(copy), (std::vector<std::string>{"A1", "A2"}));
    // A copy in memory keeps the node type, unlike the binary form, which reads back as plain
    // nodes.
    EXPECT_EQ(copy.type(), BTree::FREE_NODE);
    EXPECT_FALSE(copy.is(t.root[0]));
    copy[0].setId("changed");
    EXPECT_EQ(t.root[0][0].id(), "A1");

    // A node copied over itself from its own child.
    BTree& a = t.root[0];
    // The source a[1] lives in the child list that this copy replaces, so copyFrom must take hold
    // of the source before it lets the target's old children go.
    ASSERT_TRUE(a.copyFrom(a[1]));
    EXPECT_EQ(a.id(), "A2");
    EXPECT_EQ(a.count(), 0u);
}

TEST(TreeTest, SwapExchangesSubtreesAcrossViews) {
    RowTree one;
    RowTree two;
    // Both trees start out alike; the new id makes it possible to tell which subtree ended up
    // where.
    two.root[0].setId("Z");
    ASSERT_TRUE(one.root[0].swap(two.root[0]));
    EXPECT_EQ(one.root[0].id(), "Z");
    EXPECT_EQ(two.root[0].id(), "A");
    // The parent links must follow the swap at both ends: the moved child names its moved parent,
    // and the moved top names the root it now hangs under.
    EXPECT_TRUE(one.root[0][0].parent().is(one.root[0]));
    EXPECT_TRUE(one.root[0].parent().is(one.root));
    EXPECT_FALSE(one.root[0].swap(one.root[0]));
    EXPECT_FALSE(one.root.swap(one.root[0][1]));  // a node never holds itself
    two.root[1].setId("Y");
    // swapData exchanges the records of two nodes; like swap, it refuses a node paired with
    // itself.
    ASSERT_TRUE(one.root[1].swapData(two.root[1]));
    EXPECT_EQ(one.root[1].id(), "Y");
    EXPECT_FALSE(one.root[1].swapData(one.root[1]));
}

TEST(TreeTest, DestroyingAViewPrunesTheNodesSharingItsRecords) {
    // The handler is declared before the view that points at it, so it is destroyed after the
    // view.
    kivtest::RecordingViewHandler handlerA;
    BTreeView a(&handlerA);
    a.root().addFreeNode(L"", "own");
    {
        BTreeView b;
        BTree& source = b.root().addFreeNode(kivtest::itemMeta(), "shared");
        BTree& user = a.root().addFreeNode(L"", "user");
        ASSERT_TRUE(user.copyData(source));
        // This delivers the changes made by adding the nodes, and the recorded calls are then
        // cleared, so what is recorded later can only come from the destruction of b.
        a.update(false);
        handlerA.calls.clear();
    }
    // The node "user" has lost its record along with b, so it is taken out of a, while "own",
    // which shares nothing with b, remains.
    EXPECT_EQ(childIds(a.root()), std::vector<std::string>{"own"});
    EXPECT_TRUE(a.at("shared").isNil());
    // The pruning itself is not reported at once; it waits for the next update and arrives as a
    // single call.
    a.update(false);
    ASSERT_EQ(handlerA.calls.size(), 1u);
    EXPECT_TRUE(handlerA.calls[0].removed);
}

TEST(TreeTest, ADetachedRecordForgetsItsDeadView) {
    BTree outside;
    {
        BTreeView view;
        outside = view.root().addFreeNode(L"", "n");
        outside.detach(true);
        // Detaching alone does not break the link to the view. The link is cleared when the view
        // is destroyed; without that, the handle would point at freed memory.
        EXPECT_EQ(outside.treeview(), &view);
    }
    EXPECT_EQ(outside.treeview(), nullptr);
    // With no view left, a lookup and an addition that need one fail with a nil or invalid node.
    EXPECT_TRUE(outside.find("x").isNil());
    EXPECT_FALSE(outside.addNodeByTableAttribute(BTable()).isValid());
}

TEST(TreeTest, ADroppedListHandleLeavesTheIndex) {
    RowTree t;
    // This acts on the handle in the root's own list, so the children are dropped with it and
    // their ids must leave the map. B is untouched.
    t.root[0].detach(false);
    EXPECT_TRUE(t.view.at("A1").isNil());
    EXPECT_TRUE(t.view.at("A2").isNil());
    EXPECT_EQ(t.view.at("B").id(), "B");
}

TEST(TreeTest, AddOperations) {
    BTable table;
    kivtest::fillTable(table, {"1", "2", "3"});
    BTreeView view;
    BTree& root = view.root();
    ASSERT_TRUE(root.addNodeByTable(table));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"1", "2", "3"}));
    BTree& attribute = root.addNodeByTableAttribute(table);
    ASSERT_TRUE(attribute.isValid());
    // The attribute node takes no row's id: it gets a generated one of 37 characters that starts
    // with A.
    EXPECT_EQ(attribute.id()[0], 'A');
    EXPECT_EQ(attribute.id().size(), 37u);
    EXPECT_EQ(root.addNodeByTableObject(table, "9").id(), "9");  // not checked against the table
    EXPECT_EQ(root.addFreeNode(L"treetest.none").type(), BTree::FREE_NODE);
    EXPECT_FALSE(root.addNodeByTable(BTable()));

    // Table nodes need a view and are refused here, whereas a free node can be added to a tree
    // that stands alone.
    BTree plain;
    plain.create();
    EXPECT_TRUE(plain.addNodeByTableObject(table, "1").isNil());  // no view
    EXPECT_TRUE(plain.addFreeNode(L"", "f").isValid());
}

TEST(TreeTest, ReplacingChildrenKeepsTheLeavesStillShown) {
    BTable table;
    kivtest::fillTable(table, {"1", "2", "3"});
    kivtest::RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& root = view.root();
    ASSERT_TRUE(root.replaceChildrenByTableObjects(table, {"1", "2", "3"}));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"1", "2", "3"}));
    // Handles held by value, so that the nodes can still be compared after the list is replaced.
    const BTree one = root[0];
    const BTree two = root[1];
    const BTree three = root[2];
    root[2].addFreeNode(L"", "under");  // a node with children is made anew

    // Node 2 is a leaf and is reused, node 1 is dropped, node 3 has a child and is rebuilt, and 9
    // gets a node although the table has no such row.
    ASSERT_TRUE(root.replaceChildrenByTableObjects(table, {"3", "2", "9"}));
    EXPECT_EQ(childIds(root), (std::vector<std::string>{"3", "2", "9"}));
    EXPECT_TRUE(root[1].is(two));
    EXPECT_FALSE(root[0].is(three));
    EXPECT_FALSE(one.parent().isValid());
    EXPECT_FALSE(three.parent().isValid());
    // The map must name the rebuilt node for "3", not the old one, which is still alive through
    // the handle above.
    for (const char* id : {"3", "2", "9"}) EXPECT_TRUE(view.at(id).is(root.find(id))) << id;
    for (const char* id : {"1", "under"}) EXPECT_TRUE(view.at(id).isNil()) << id;
    // No update ran before this one, so everything since the view was built is merged into one
    // call with both flags set.
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_TRUE(handler.calls[0].added);
    EXPECT_TRUE(handler.calls[0].removed);

    // A repeated id gets a node each, the map the last; a node is not kept twice.
    ASSERT_TRUE(root.replaceChildrenByTableObjects(table, {"2", "2"}));
    ASSERT_EQ(root.count(), 2u);
    // The first "2" takes over the kept leaf; the second has none left to take and gets a new
    // node.
    EXPECT_TRUE(root[0].is(two));
    EXPECT_FALSE(root[1].is(two));
    EXPECT_TRUE(view.at("2").is(root[1]));
    view.update(true);
    EXPECT_TRUE(view.at("2").is(root[1]));

    BTree plain;
    plain.create();
    EXPECT_FALSE(plain.replaceChildrenByTableObjects(table, {"1"}));  // no view
}

// A few leaves of a large table are kept the same way as most of a small one (the kept rows are
// looked up, not laid out over the whole table).
TEST(TreeTest, ReplacingAFewChildrenOfALargeTableKeepsTheirLeaves) {
    // With 3 rows the children cover the whole table; with 1000 they are a tiny part of it. The id
    // "9" exists only in the large table, and a node is made for it in both.
    for (int rows : {3, 1000}) {
        std::vector<std::string> ids;
        for (int i = 1; i <= rows; ++i) ids.push_back(std::to_string(i));
        BTable table;
        kivtest::fillTable(table, ids);
        BTreeView view;
        BTree& root = view.root();
        ASSERT_TRUE(root.replaceChildrenByTableObjects(table, {"3", "1", "2"})) << rows;
        // The first list is not in table order, so the handles are named after their ids: index 0
        // holds "3". In the second list "2" moves from index 2 to 0 and "3" from 0 to 1, which
        // shows that leaves are matched by id, not by position.
        const BTree three = root[0];
        const BTree one = root[1];
        const BTree two = root[2];
        ASSERT_TRUE(root.replaceChildrenByTableObjects(table, {"2", "3", "9"})) << rows;
        EXPECT_EQ(childIds(root), (std::vector<std::string>{"2", "3", "9"})) << rows;
        EXPECT_TRUE(root[0].is(two)) << rows;
        EXPECT_TRUE(root[1].is(three)) << rows;
        EXPECT_FALSE(one.parent().isValid()) << rows;
        for (const char* id : {"2", "3", "9"}) EXPECT_TRUE(view.at(id).is(root.find(id))) << id;
        EXPECT_TRUE(view.at("1").isNil()) << rows;
    }
}

// Children made from rows take the ids and values of those rows; a row outside the table is
// passed over, a leaf still shown is kept, and the map names each node under a child or the root.
TEST(TreeTest, ReplacingChildrenByRowsShowsTheObjectsOfTheRows) {
    BTable table;
    kivtest::fillTable(table, {"1", "2", "3", "4"});
    // Row r holds id r + 1 and value 10 * r, so an id and a value together identify the row a node
    // came from.
    for (int row = 0; row < 4; ++row) table.setValue(row, L"v", 10 * row);
    BTreeView view;
    BTree& root = view.root();
    BTree group = root.addFreeNode(L"", "group");
    // Rows -1 and 4 lie outside the four rows and leave no gap: rows 2, 0 and 3 give the ids 3, 1
    // and 4.
    ASSERT_TRUE(group.replaceChildrenByTableRows(table, {2, -1, 0, 4, 3}));
    EXPECT_EQ(childIds(group), (std::vector<std::string>{"3", "1", "4"}));
    int value = 0;
    ASSERT_TRUE(group[2].getValue(L"v", value));
    EXPECT_EQ(value, 30);
    // This is the leaf for row 0; it must move from index 1 to index 0 as the same node.
    const BTree kept = group[1];
    ASSERT_TRUE(group.replaceChildrenByTableRows(table, {0, 1}));
    EXPECT_EQ(childIds(group), (std::vector<std::string>{"1", "2"}));
    EXPECT_TRUE(group[0].is(kept));
    for (const char* id : {"1", "2"}) EXPECT_TRUE(view.at(id).is(group.find(id))) << id;
    for (const char* id : {"3", "4"}) EXPECT_TRUE(view.at(id).isNil()) << id;

    // Every row in the table's order on the root, then a few in another.
    for (const std::vector<int>& rows : {std::vector<int>{0, 1, 2, 3}, std::vector<int>{3, 1}}) {
        // The first pass also removes the group node, whose children already use the ids "1" and
        // "2". Those ids must end up naming the new nodes under the root.
        ASSERT_TRUE(root.replaceChildrenByTableRows(table, rows));
        ASSERT_EQ(root.count(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& id = table.objectId(rows[i]);
            EXPECT_EQ(root[i].id(), id);
            EXPECT_TRUE(view.at(id).is(root[i])) << id;
            ASSERT_TRUE(root[i].getValue(L"v", value));
            EXPECT_EQ(value, 10 * rows[i]);
        }
        // Equal sizes show that neither the group nor any dropped row has left an entry behind.
        EXPECT_EQ(view.getIdMap().size(), rows.size());
    }
}

TEST(TreeTest, ClearingTheTreeEmptiesTheIndex) {
    RowTree t;
    // These handles keep both nodes alive past the clearing, so their state can be examined
    // afterwards.
    const BTree a = t.root[0];
    const BTree a2 = t.root[0][1];
    t.view.clearTree();
    EXPECT_EQ(t.root.count(), 0u);
    EXPECT_TRUE(t.view.getIdMap().empty());
    EXPECT_FALSE(a.parent().isValid());
    EXPECT_EQ(a.treeview(), nullptr);
    // A node held below the top leaves the view as well, and still shows its own values.
    EXPECT_EQ(a2.treeview(), nullptr);
    EXPECT_EQ(a2.id(), "A2");
    EXPECT_TRUE(a2.hasData());
    // A later update must not bring the cleared nodes back into the map.
    t.view.update(true);
    EXPECT_TRUE(t.view.at("A").isNil());
}

// ---- binary form ----

TEST(TreeTest, FreeAndTableNodesTravelAsPlainNodesWithIds) {
    BTable table;
    kivtest::fillTable(table, {"1"});
    BTreeView view;
    BTree& f = view.root().addFreeNode(kivtest::itemMeta(), "f");
    f.addNodeByTableObject(table, "1");
    ByteArray bytes;
    ASSERT_TRUE(f.write(bytes));
    EXPECT_EQ(
        std::vector<unsigned char>(bytes.getBuffer(), bytes.getBuffer() + 18),
        (std::vector<unsigned char>{2, 2, 0, 0, 0, 'f', 0, 1, 0, 0, 0, 3, 2, 0, 0, 0, '1', 0}));

    // The same node is read back directly and then carried inside a Variant; both ways must give
    // the same tree.
    for (bool throughVariant : {false, true}) {
        BTree back;
        if (throughVariant) {
            ByteArray carried;
            ASSERT_TRUE(kiv::data::Variant(f).write(carried));
            // Writing leaves the position at the end of the data, so it has to go back to 0 before
            // reading.
            carried.setPosition(0);
            kiv::data::Variant v;
            ASSERT_TRUE(v.read(carried));
            ASSERT_TRUE(v.get(back));
        } else {
            bytes.setPosition(0);
            ASSERT_TRUE(back.read(bytes));
        }
        EXPECT_EQ(back.id(), "f");
        ASSERT_EQ(back.count(), 1u);
        EXPECT_EQ(back[0].id(), "1");
        // The type a node had when written is not restored: the free node and the table node both
        // come back plain.
        EXPECT_EQ(back.type(), BTree::PLAIN_NODE);
        EXPECT_EQ(back[0].type(), BTree::PLAIN_NODE);
    }
}

TEST(TreeTest, BadInputLeavesTheTreeAsItWas) {
    std::vector<unsigned char> deep;
    // Each of the 513 groups announces one child, so the closing node lies 513 levels below the
    // top, one more than the reader accepts.
    for (int i = 0; i < 513; ++i) deep.insert(deep.end(), {1, 1, 0, 0, 0});
    deep.insert(deep.end(), {1, 0, 0, 0, 0});
    const std::vector<std::vector<unsigned char>> inputs = {
        {1, 2, 0, 0, 0, 1, 0, 0, 0, 0},  // second child missing
        {1, 0xFF, 0xFF, 0xFF, 0x7F, 1},  // count beyond the bytes left
        deep,
    };
    RowTree t;
    for (const auto& input : inputs) {
        ByteArray bytes;
        bytes.create(input.data(), static_cast<unsigned>(input.size()));
        // The target already has children that are in the view's map. Input can fail at any depth,
        // so the old id, children and map entries may be replaced only after the whole input has
        // been read.
        EXPECT_FALSE(t.root[0].read(bytes));
        EXPECT_EQ(t.root[0].id(), "A");
        EXPECT_EQ(childIds(t.root[0]), (std::vector<std::string>{"A1", "A2"}));
        EXPECT_EQ(t.view.at("A1").id(), "A1");
    }

    // 512 levels below the top still read.
    std::vector<unsigned char> limit;
    for (int i = 0; i < 512; ++i) limit.insert(limit.end(), {1, 1, 0, 0, 0});
    limit.insert(limit.end(), {1, 0, 0, 0, 0});
    ByteArray bytes;
    bytes.create(limit.data(), static_cast<unsigned>(limit.size()));
    // A successful read does replace the old children, and their ids leave the map with them.
    EXPECT_TRUE(t.root[0].read(bytes));
    EXPECT_TRUE(t.view.at("A1").isNil());
}

}  // namespace
