/*
 * Checks what a BTreeView keeps about its tree: the index from id to node, the nesting level, the
 * fold status, the tables behind its nodes and the changes reported to its handler. Tests change
 * nodes and then call update: with false it delivers pending reports, with true it also rebuilds
 * the index from the tree. Several checks sit between a change and that rebuild, so the order of
 * the calls is part of what is tested.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kiv/store/btable.h"
#include "kiv/store/btablemetadefine.h"
#include "kiv/store/btree.h"
#include "kiv/store/btreeview.h"
#include "store_treekit.h"

using kiv::BTable;
using kiv::BTree;
using kiv::BTreeView;
using kivtest::RecordingViewHandler;

namespace {

TEST(TreeViewTest, ANewViewHasAnEmptyRoot) {
    RecordingViewHandler handler;
    BTreeView view(&handler);
    EXPECT_TRUE(view.root().hasData());
    EXPECT_EQ(view.root().id(), "");
    EXPECT_EQ(view.root().type(), BTree::PLAIN_NODE);
    EXPECT_TRUE(view.getIdMap().empty());
    EXPECT_EQ(view.level(), 1);
    // The root that comes with the view does not count as an added node, so there is nothing to
    // report.
    view.update(false);
    EXPECT_TRUE(handler.calls.empty());
}

TEST(TreeViewTest, LevelCountsNodesWithChildren) {
    BTreeView view;
    view.root().addFreeNode(L"", "a");
    BTree& b = view.root().addFreeNode(L"", "b");
    view.update(true);
    // The root has children, but "a" and "b" have none, so the level stays 1. Giving "b" a child
    // makes it 2.
    EXPECT_EQ(view.level(), 1);
    b.addFreeNode(L"", "c");
    view.update(true);
    EXPECT_EQ(view.level(), 2);
}

TEST(TreeViewTest, FoldStatusRoundTrips) {
    BTreeView view;
    BTree& a = view.root().addFreeNode(L"", "a");
    a.addFreeNode(L"", "a1");
    BTree& leaf = view.root().addFreeNode(L"", "leaf");
    std::set<std::string> folded;
    view.getFoldStatus(folded);
    EXPECT_TRUE(folded.empty());

    view.setFoldStatus({"a", "leaf"});
    EXPECT_FALSE(a.isExpand());
    EXPECT_TRUE(leaf.isExpand());  // no children list
    view.getFoldStatus(folded);
    EXPECT_EQ(folded, std::set<std::string>{"a"});
    // The set replaces the whole status: "a" is not in it, so it is expanded again.
    view.setFoldStatus({});
    EXPECT_TRUE(a.isExpand());
}

TEST(TreeViewTest, UpdateReportsAddsOnce) {
    RecordingViewHandler handler;
    BTreeView view(&handler);
    BTree& node = view.root().addFreeNode(kivtest::itemMeta());
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 1u);
    EXPECT_TRUE(handler.calls[0].added);
    EXPECT_FALSE(handler.calls[0].removed);
    // The node was added without an id being passed, and the index finds it under the id it
    // reports.
    EXPECT_TRUE(view.at(node.id()).is(node));
    view.update(false);
    EXPECT_EQ(handler.calls.size(), 1u);

    // The write and the removal fall between two updates, so they arrive as one call that carries
    // both the removal and the field name.
    ASSERT_TRUE(node.setValue(L"n", 3));
    ASSERT_TRUE(view.root().remove(0));
    view.update(false);
    ASSERT_EQ(handler.calls.size(), 2u);
    EXPECT_FALSE(handler.calls[1].added);
    EXPECT_TRUE(handler.calls[1].removed);
    EXPECT_EQ(handler.calls[1].fields, std::set<std::wstring>{L"n"});
}

TEST(TreeViewTest, TheIndexKeepsOldIdsUntilARebuild) {
    BTreeView view;
    BTree& node = view.root().addFreeNode(L"", "old");
    EXPECT_TRUE(view.at("old").is(node));
    // Changing the id does not touch the index, so the new id is unknown until update(true).
    node.setId("new");
    EXPECT_TRUE(view.at("new").isNil());
    view.update(false);  // no handler: nothing marked
    EXPECT_TRUE(view.at("new").isNil());
    view.update(true);
    EXPECT_TRUE(view.at("new").is(node));
    EXPECT_TRUE(view.at("old").isNil());
}

// Nodes added inside a bulk add are found as if each had gone into the id map on its own: by
// look-ups inside it, after a node was removed or added again, with ids repeated, and over a
// tree that was already there.
TEST(TreeViewTest, ABulkAddEndsWithTheMapOfSingleAdds) {
    BTable table;
    std::vector<std::string> rows;
    for (int i = 0; i < 600; ++i) rows.push_back("row" + std::to_string(i));
    kivtest::fillTable(table, rows);
    // The same steps run once with single adds and once inside a bulk add. The expectations are
    // shared, which is what proves both ways equal.
    for (const bool bulk : {false, true}) {
        SCOPED_TRACE(bulk);
        BTreeView view;
        BTree& kept = view.root().addFreeNode(kivtest::itemMeta(), "kept");
        // The optional lets the bulk add end in the middle of the block through reset(), while the
        // node references stay in scope for the checks after it.
        std::optional<BTreeView::BulkAdd> scope;
        if (bulk) scope.emplace(view);
        BTree& group = view.root().addFreeNode(kivtest::itemMeta(), "group");
        for (int i = 0; i < 400; ++i)
            group.addFreeNode(kivtest::itemMeta(), "n" + std::to_string(i));
        EXPECT_TRUE(view.at("n7").is(group[7])) << "a look-up inside sees the adds";
        // Taken out and added again, then the table's objects as leaves (many at once).
        ASSERT_TRUE(group.removeById("n3"));
        // The node goes back in at the end of the group, so the nodes before the old "n3" keep
        // their positions and group[0] is still "n0".
        BTree& again = group.addFreeNode(kivtest::itemMeta(), "n3");
        BTree& leaves = view.root().addFreeNode(kivtest::itemMeta(), "leaves");
        ASSERT_TRUE(leaves.replaceChildrenByTableObjects(table, rows));
        // A repeated id: the index answers the later node until a rebuild.
        BTree& twin = view.root().addFreeNode(kivtest::itemMeta(), "n9");
        scope.reset();
        EXPECT_TRUE(view.at("kept").is(kept));
        EXPECT_TRUE(view.at("n3").is(again));
        EXPECT_TRUE(view.at("n9").is(twin));
        EXPECT_TRUE(view.at("row599").is(leaves[599]));
        // "kept", "group", the 400 nodes of the group, "leaves" and the 600 rows make 1003 ids.
        // The second "n9" shares its id with a node of the group and adds no entry.
        EXPECT_EQ(view.getIdMap().size(), 1u + 1u + 400u + 1u + 600u);
        view.update(true);
        EXPECT_TRUE(view.at("n9").is(twin)) << "the last in preorder";
        EXPECT_TRUE(view.at("n0").is(group[0]));
        EXPECT_TRUE(view.at("row0").is(leaves[0]));
        // Emptied and built again inside another bulk add.
        {
            // The bulk add lasts until the end of this block, so the checks below run on the
            // finished map.
            const BTreeView::BulkAdd again(view);
            view.clearTree();
            for (int i = 0; i < 300; ++i)
                view.root().addFreeNode(kivtest::itemMeta(), "m" + std::to_string(i));
        }
        EXPECT_EQ(view.getIdMap().size(), 300u);
        EXPECT_TRUE(view.at("m299").is(view.root()[299]));
        EXPECT_TRUE(view.at("n0").isNil());
    }
}

TEST(TreeViewTest, ARemovedTableNeverShowsThroughAnotherTablesNode) {
    BTable second;
    kivtest::fillTable(second, {"s"});
    ASSERT_TRUE(second.setValue(0, L"v", 2));
    BTreeView view;
    // The node belongs to the view and outlives the block, whereas the table it shows is destroyed
    // with the block.
    BTree* firstNode = nullptr;
    {
        BTable first;
        kivtest::fillTable(first, {"f"});
        ASSERT_TRUE(first.setValue(0, L"v", 1));
        firstNode = &view.root().addNodeByTableObject(first, "f");
        // The table has no object "f2", yet the node added for it is valid.
        EXPECT_TRUE(view.root().addNodeByTableObject(first, "f2").isValid());
    }
    BTree& secondNode = view.root().addNodeByTableObject(second, "s");
    view.update(true);

    int v = 0;
    // The node must find no table at all now; falling through to the second table, added later,
    // would show a stranger's data.
    EXPECT_FALSE(firstNode->getValue(L"v", v));
    EXPECT_FALSE(firstNode->table().hasData());
    ASSERT_TRUE(secondNode.getValue(L"v", v));
    EXPECT_EQ(v, 2);
    EXPECT_TRUE(secondNode.table().is(second));

    // A table added after the removal gets a new position.
    BTable third;
    // This table has an object "f", the very id the first node asks for. If it took over the place
    // of the removed table, the first node would suddenly read its row.
    kivtest::fillTable(third, {"f"});
    BTree& thirdNode = view.root().addNodeByTableObject(third, "t");
    EXPECT_TRUE(thirdNode.table().is(third));
    EXPECT_FALSE(firstNode->table().hasData());
    EXPECT_TRUE(secondNode.table().is(second));
    EXPECT_FALSE(firstNode->setValue(L"v", 9));
}

TEST(TreeViewTest, AWriteThroughAnotherViewReachesTheOwner) {
    RecordingViewHandler handlerA;
    RecordingViewHandler handlerB;
    BTreeView a(&handlerA);
    BTreeView b(&handlerB);
    BTree& source = b.root().addFreeNode(kivtest::itemMeta(), "src");
    b.update(false);
    handlerB.calls.clear();
    BTree& user = a.root().addFreeNode(L"", "user");
    // After the copy both nodes work on the same data, which still belongs to the node in view b.
    ASSERT_TRUE(user.copyData(source));
    a.update(false);
    handlerA.calls.clear();

    ASSERT_TRUE(user.setValue(L"s", std::string("x")));
    // Only view a is updated, yet it is b's handler that hears the write, and a's own handler
    // stays silent.
    a.update(false);
    EXPECT_TRUE(handlerA.calls.empty());
    ASSERT_EQ(handlerB.calls.size(), 1u);
    const RecordingViewHandler::Call& call = handlerB.calls[0];
    EXPECT_FALSE(call.added || call.removed || call.flag2 || call.flag3);
    EXPECT_EQ(call.fields, std::set<std::wstring>{L"s"});
}

TEST(TreeViewTest, HeaderIsTheRootsDefinition) {
    BTreeView view;
    EXPECT_FALSE(view.headerMetaDefine().isValid());
    ASSERT_TRUE(view.setHeaderMetaDefine(kivtest::itemMeta()));
    // Setting the header definition turns the plain root into a free node, since the header is
    // simply the root's own definition.
    EXPECT_EQ(view.root().type(), BTree::FREE_NODE);
    EXPECT_EQ(view.headerMetaDefine().id(), kivtest::itemMeta());
    EXPECT_EQ(view.headerMetaDefine().count(), 3);
}

}  // namespace
