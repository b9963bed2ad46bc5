// The tree selector over a table data view's tree: a parent's state from its children, a
// value pushed down to every descendant, ancestors recomputed, and an unbound selector.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kiv.mvc3/idatatable.h"
#include "kiv.mvc3/idataview.h"
#include "kiv.mvc3/idbview.h"
#include "kiv.mvc3/itreeselector.h"
#include "kiv/store/btable.h"
#include "kiv/store/btree.h"
#include "kivtest/runlaterhost.h"
#include "mvc3_testsupport.h"

namespace {

using kiv::RESULT_OK;
using kiv::mvc3::IDataTable;
using kiv::mvc3::ITableDataView;
using kiv::mvc3::ITreeSelector;

const std::wstring kSelMeta = L"mvc3test.Selectable";

// Each test starts from a fresh three-row table bound to a view and a selector, with a hand-built
// tree on top. Tests drive it from either end: a table write checks that state climbs to Q and P,
// and a node write followed by onDataViewValueChanged checks that it goes down to the rows.
class TreeSelectorTest : public mvc3test::Mvc3BundleTest {
protected:
    void SetUp() override {
        mvc3test::Mvc3BundleTest::SetUp();
        mvc3test::registerMeta(kSelMeta, {{L"sel", L"int32"}});
        table = makeTable();
        table->setName(L"sel");
        table->setMetaID(kSelMeta);
        for (int i = 0; i < 3; ++i) {
            std::string id;
            table->appendObject(id);
            table->setInt32(id, L"sel", 0);
            ids.push_back(id);
        }
        view = ITableDataView::cast(make("kiv.mvc3.TableDataView"));
        selector = ITreeSelector::cast(make("kiv.mvc3.TreeSelector"));
        // A fatal failure here ends SetUp and gtest skips the test body, so the tests use both
        // pointers unchecked.
        ASSERT_NE(view, nullptr);
        ASSERT_NE(selector, nullptr);
        selector->setSelectedFieldName(L"sel");
        view->setDataTable(table);
        view->setTreeSelector(selector);
        // Comes last because it reads the rows and fetches the tree and the DB view from the bound
        // view.
        layOut();
    }

    // Lays the shown objects out as P > (Q > objects 1 and 2, object 0); no field of the
    // selector marks the tree for regeneration, so the layout stays.
    void layOut() {
        kiv::BTable objects;
        table->getTable(objects);
        kiv::BTree root;
        view->getTree(root);
        // The tree is edited through root and not written back, so the layout relies on getTree
        // giving access to the view's own nodes.
        root.clearChildren();
        kiv::BTree& p = root.addFreeNode(kSelMeta, "P");
        kiv::BTree& q = p.addFreeNode(kSelMeta, "Q");
        // P and Q have no table row behind them, so their starting 0 is set by hand to agree with
        // the rows.
        p.setValue(L"sel", 0);
        q.setValue(L"sel", 0);
        q.addNodeByTableObject(objects, ids[1]);
        q.addNodeByTableObject(objects, ids[2]);
        p.addNodeByTableObject(objects, ids[0]);
        kiv::IComponent* db = nullptr;
        view->getDBView(db);
        kiv::mvc3::IDBView::cast(db)->refresh();
    }

    int valueOf(const std::string& id) {
        kiv::BTree node;
        // -9 is outside the states used here (1, 0 and -1), so a missing node cannot pass for a
        // real one.
        if (view->findNode(id, node) != RESULT_OK) return -9;
        int value = -9;
        node.getValue(L"sel", value);
        return value;
    }
    // Q's children are objects 1 and 2; P holds Q and object 0.
    void setLeaves(int a, int b) {
        table->setInt32(ids[1], L"sel", a);
        table->setInt32(ids[2], L"sel", b);
    }

    IDataTable* table = nullptr;
    ITableDataView* view = nullptr;
    ITreeSelector* selector = nullptr;
    std::vector<std::string> ids;
};

TEST_F(TreeSelectorTest, AParentIsSelectedOnlyWhenEveryChildIs) {
    struct Case {
        int a, b, parent;
    };
    // The cases run on one tree, each starting from the last one's values. Going from 1, 1 to 0, 0
    // passes through 0, 1, and only the state after the second write is checked.
    const Case cases[] = {{1, 1, 1}, {0, 0, 0}, {1, 0, -1}, {-1, -1, -1}};
    kivtest::RunLaterHost host;

    for (const Case& c : cases) {
        setLeaves(c.a, c.b);
        EXPECT_EQ(valueOf("Q"), c.parent) << c.a << ", " << c.b;
    }
}

TEST_F(TreeSelectorTest, SelectingANodeWritesEveryDescendant) {
    kivtest::RunLaterHost host;
    kiv::BTree p;
    ASSERT_EQ(view->findNode("P", p), RESULT_OK);
    // The value goes in first, since the call below passes only the node id and field name.
    p.setValue(L"sel", 1);
    selector->onDataViewValueChanged("P", L"sel");
    EXPECT_EQ(valueOf("Q"), 1);
    for (const std::string& id : ids) {
        // Starts at 0 so that a read that stores nothing fails the check for 1.
        int value = 0;
        table->getInt32(id, L"sel", value);
        EXPECT_EQ(value, 1) << "the grandchildren too";
    }
    // Q now holds 1 and 0, so it becomes -1; P holds Q at -1 and object 0 at 1, so it does too.
    table->setInt32(ids[2], L"sel", 0);
    EXPECT_EQ(valueOf("Q"), -1);
    EXPECT_EQ(valueOf("P"), -1) << "every ancestor is recomputed";
}

TEST_F(TreeSelectorTest, AnUnboundSelectorOrAnotherFieldIsIgnored) {
    kivtest::RunLaterHost host;
    kiv::BTree p;
    ASSERT_EQ(view->findNode("P", p), RESULT_OK);
    p.setValue(L"sel", 1);
    selector->onDataViewValueChanged("P", L"SEL");
    EXPECT_EQ(valueOf("Q"), 0) << "the field name is compared exactly";
    // P still holds 1, so with the right field name a selector still bound would turn Q to 1.
    view->removeTreeSelector();
    selector->onDataViewValueChanged("P", L"sel");
    EXPECT_EQ(valueOf("Q"), 0);
}

}  // namespace
