// A view's root filled with every row of its table in the table's order: its id map is made
// only when first needed, and every look-up and change answers as with the map made at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;
using kivtest::childIds;

namespace {

std::vector<std::string> numberedIds(int count) {
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i) ids.push_back("r" + std::to_string(i));
    return ids;
}

// A table of `count` rows shown whole, in its order, under a view's root.
struct TableOrderTree {
    explicit TableOrderTree(int count, kivtest::RecordingViewHandler* handler = nullptr)
        : view(handler), ids(numberedIds(count)) {
        kivtest::fillTable(table, ids);
        EXPECT_TRUE(view.root().replaceChildrenByTableObjects(table, ids));
    }

    // Each id's node is the root's child of that id, and the map holds those alone.
    void expectIndexed(const char* step) {
        BTree& root = view.root();
        for (unsigned i = 0; i < root.count(); ++i) {
            EXPECT_TRUE(view.at(root[i].id()).is(root[i])) << step << " " << root[i].id();
        }
        EXPECT_EQ(view.getIdMap().size(), root.count()) << step;
    }

    BTable table;
    BTreeView view;
    std::vector<std::string> ids;
};

TEST(TreeTableOrderTest, IdsAreFoundBeforeAndAfterTheMapIsMade) {
    kivtest::RecordingViewHandler handler;
    TableOrderTree t(5, &handler);
    BTree& root = t.view.root();
    EXPECT_EQ(childIds(root), t.ids);
    // Looked up before anything else asks for the map, and again once it is made.
    for (int pass = 0; pass < 2; ++pass) {
        for (unsigned i = 0; i < root.count(); ++i) {
            EXPECT_TRUE(t.view.at(t.ids[i]).is(root[i])) << pass << " " << t.ids[i];
        }
        for (const char* id : {"", "r0", "r6", "other"}) {
            EXPECT_TRUE(t.view.at(id).isNil()) << pass << " " << id;
        }
        if (pass == 0) t.expectIndexed("made");
    }
    t.view.update(true);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_TRUE(handler.calls[0].added);
    EXPECT_FALSE(handler.calls[0].removed);

    // An empty table: nothing to find.
    TableOrderTree empty(0);
    EXPECT_TRUE(empty.view.at("r1").isNil());
    EXPECT_TRUE(empty.view.getIdMap().empty());
}

// The table changes after the fill, the tree does not: each id still finds the node that
// shows it, wherever the table's rows have moved.
TEST(TreeTableOrderTest, TheTableChangingUnderTheTreeLeavesItsNodesFound) {
    struct Case {
        const char* name;
        void (*change)(BTable&);
    };
    const Case cases[] = {
        {"first row removed", [](BTable& table) { table.remove(0, true); }},
        {"middle row removed", [](BTable& table) { table.remove(2, true); }},
        {"row appended", [](BTable& table) { table.appendObjectById("r9"); }},
    };
    for (const Case& c : cases) {
        TableOrderTree t(5);
        c.change(t.table);
        BTree& root = t.view.root();
        ASSERT_EQ(root.count(), 5u) << c.name;
        for (unsigned i = 0; i < root.count(); ++i) {
            EXPECT_TRUE(t.view.at(t.ids[i]).is(root[i])) << c.name << " " << t.ids[i];
        }
        EXPECT_TRUE(t.view.at("r9").isNil()) << c.name;
        t.expectIndexed(c.name);
    }
}

// Changes to the tree before any look-up: the map then is the one the change leaves with the
// map made at once.
TEST(TreeTableOrderTest, ChangesBeforeTheFirstLookUpKeepTheMapExact) {
    {
        TableOrderTree t(4);
        BTree& root = t.view.root();
        for (int row = 0; row < 4; ++row) t.table.setValue(row, L"v", row);
        ASSERT_TRUE(root.sortByField(L"v", false, false));
        EXPECT_EQ(childIds(root), (std::vector<std::string>{"r4", "r3", "r2", "r1"}));
        EXPECT_TRUE(t.view.at("r3").is(root[1]));
        BTree first = root[0];
        BTree last = root[3];
        ASSERT_TRUE(first.swap(last));
        EXPECT_EQ(childIds(root), (std::vector<std::string>{"r1", "r3", "r2", "r4"}));
        t.view.update(true);
        t.expectIndexed("swapped");
    }
    {
        TableOrderTree t(4);
        BTree& root = t.view.root();
        ASSERT_TRUE(root.remove(1));
        EXPECT_TRUE(t.view.at("r2").isNil());
        t.expectIndexed("removed");
    }
    {
        TableOrderTree t(4);
        BTree& root = t.view.root();
        root[2].addFreeNode(kivtest::itemMeta(), "under");
        EXPECT_TRUE(t.view.at("under").is(root[2][0]));
        EXPECT_TRUE(t.view.at("r3").is(root[2]));
        EXPECT_EQ(t.view.getIdMap().size(), 5u);
    }
    {
        // An id changed before the map is made keeps its old entry until a rebuild, as the map
        // made at once does.
        TableOrderTree t(3);
        BTree& root = t.view.root();
        root[1].setId("renamed");
        EXPECT_TRUE(t.view.at("r2").is(root[1]));
        t.view.update(true);
        EXPECT_TRUE(t.view.at("renamed").is(root[1]));
        EXPECT_TRUE(t.view.at("r2").isNil());
    }
}

// A child's children filled from the root's table, sharing ids with the root's children:
// the map answers the grandchildren, as the map made at once does, until a rebuild.
TEST(TreeTableOrderTest, GrandchildrenOfTheSameTableAnswerTheirIds) {
    TableOrderTree t(3);
    BTree& root = t.view.root();
    ASSERT_TRUE(root[0].replaceChildrenByTableObjects(t.table, {"r2", "r3"}));
    ASSERT_EQ(root[0].count(), 2u);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_TRUE(t.view.at("r1").is(root[0])) << pass;
        EXPECT_TRUE(t.view.at("r2").is(root[0][0])) << pass;
        EXPECT_TRUE(t.view.at("r3").is(root[0][1])) << pass;
        EXPECT_EQ(t.view.getIdMap().size(), 3u) << pass;
    }
    // The rebuild names the last node of a repeated id in preorder.
    t.view.update(true);
    EXPECT_TRUE(t.view.at("r2").is(root[1]));
    EXPECT_TRUE(t.view.at("r3").is(root[2]));
}

// A refill that only re-orders the kept children adds nothing.
TEST(TreeTableOrderTest, ReorderingKeptChildrenSendsNoAddedNotice) {
    kivtest::RecordingViewHandler handler;
    TableOrderTree t(4, &handler);
    BTree& root = t.view.root();
    const std::vector<std::string> reversed(t.ids.rbegin(), t.ids.rend());
    const std::vector<std::string>& inOrder = t.ids;
    for (const std::vector<std::string>* order : {&reversed, &inOrder}) {
        t.view.update(false);
        handler.calls.clear();
        ASSERT_TRUE(root.replaceChildrenByTableObjects(t.table, *order));
        EXPECT_EQ(childIds(root), *order);
        t.view.update(false);
        for (const auto& call : handler.calls) {
            EXPECT_FALSE(call.added) << order->front();
            EXPECT_FALSE(call.removed) << order->front();
        }
    }
}

// A refill of the whole table in its order over a map already made, the children sorted out
// of the table's order meanwhile: the kept leaves stay, every id finds its node, a removed
// row's id finds none, the map holds the children alone, and the notices tell what changed.
TEST(TreeTableOrderTest, RefillsOverAMadeMapAnswerAsAFreshMap) {
    struct Case {
        const char* name;
        void (*change)(BTable&);
        bool added;
        bool removed;
    };
    const Case cases[] = {
        {"unchanged", [](BTable&) {}, false, false},
        {"appended", [](BTable& table) { table.appendObjectById("new"); }, true, false},
        {"removed", [](BTable& table) { table.remove(2, false); }, false, true},
        {"one replaced",
         [](BTable& table) {
             table.remove(0, false);
             table.appendObjectById("new");
         },
         true, true},
        {"most replaced",
         [](BTable& table) {
             table.clear();
             table.createByIdArray({"r5", "x1", "x2", "x3", "x4", "x5"});
         },
         true, true},
    };
    for (const Case& c : cases) {
        kivtest::RecordingViewHandler handler;
        TableOrderTree t(6, &handler);
        BTree& root = t.view.root();
        for (int row = 0; row < 6; ++row) t.table.setValue(row, L"v", row);
        ASSERT_TRUE(root.sortByField(L"v", false, false)) << c.name;
        t.expectIndexed(c.name);
        t.view.update(false);
        std::vector<BTree> before;
        for (unsigned i = 0; i < root.count(); ++i) before.push_back(root[i]);
        handler.calls.clear();

        c.change(t.table);
        ASSERT_TRUE(root.replaceChildrenByAllTableObjects(t.table)) << c.name;
        std::vector<std::string> rows;
        t.table.getIdArray(rows);
        EXPECT_EQ(childIds(root), rows) << c.name;
        for (const BTree& old : before) {
            const BTree& found = t.view.at(old.id());
            if (t.table.objectIndex(old.id()) < 0) {
                EXPECT_TRUE(found.isNil()) << c.name << " " << old.id();
            } else {
                EXPECT_TRUE(found.is(old)) << c.name << " " << old.id();
            }
        }
        t.expectIndexed(c.name);
        t.view.update(false);
        bool added = false;
        bool removed = false;
        for (const auto& call : handler.calls) {
            added = added || call.added;
            removed = removed || call.removed;
        }
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(removed, c.removed) << c.name;
    }
}

// A fill in the table's order after one in another order, and back: the kept leaves stay and
// every id is found through whichever map is in force.
TEST(TreeTableOrderTest, RefillsSwitchBetweenTheOrders) {
    TableOrderTree t(4);
    BTree& root = t.view.root();
    const BTree second = root[1];
    const std::vector<std::string> reversed(t.ids.rbegin(), t.ids.rend());
    ASSERT_TRUE(root.replaceChildrenByTableObjects(t.table, reversed));
    EXPECT_EQ(childIds(root), reversed);
    EXPECT_TRUE(root[2].is(second));
    t.expectIndexed("reversed");
    ASSERT_TRUE(root.replaceChildrenByTableObjects(t.table, t.ids));
    EXPECT_EQ(childIds(root), t.ids);
    EXPECT_TRUE(root[1].is(second));
    EXPECT_TRUE(t.view.at("r2").is(second));
    t.expectIndexed("table order again");
    // A subset is no longer the table's order.
    ASSERT_TRUE(root.replaceChildrenByTableObjects(t.table, {"r1", "r3"}));
    EXPECT_TRUE(t.view.at("r2").isNil());
    t.expectIndexed("subset");
    t.view.clearTree();
    EXPECT_TRUE(t.view.at("r1").isNil());
    EXPECT_TRUE(t.view.getIdMap().empty());
}

}  // namespace
