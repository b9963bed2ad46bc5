// The node view with node components of the test bundle: children load as the grid asks,
// counts above 0 are cached, reports gathered before a run refresh each component once, a
// rename keeps the node's place and subtree, a component going away takes its nodes along,
// plain nodes draw from their label and icon, and names breaking the rule are refused.

#include <gtest/gtest.h>

#include <QApplication>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/inodeview.h"
#include "kiv.grid/itreeitemrender.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/feature.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kivtest/runlaterhost.h"
#include "treeshape.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::data::RecordRef;
using kiv::grid::INodeView;

class NodeView : public gridtest::GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        view = INodeView::cast(make("kiv.grid.NodeView"));
        ASSERT_NE(view, nullptr);
        view->gridRecord("view", 0, root);
        component = make("kiv.gridtest.NodeComponent");
        // a (x, y), b
        Record tree("tree");
        tree.push("a").push("x");
        tree.at("a").push("y");
        tree.push("b");
        serve(tree);
        ASSERT_EQ(RESULT_OK, view->addHandlerNode("", "served", kiv::Feature(kNode, component)));
        ASSERT_EQ(RESULT_OK, view->addNode("", "plain", L"Plain", "a"));
    }

    void serve(Record& tree) { kivtest::call(component, "setTree", tree); }
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        kivtest::call(component, "journal", out);
        return out;
    }
    Record& top(int index) {
        RecordRef row;
        view->rowObject(root, index, row);
        rows.push_back(row);
        return rows.back().record();
    }
    // Loads the served node's children the way the grid does, index by index.
    void load(Record& row) {
        int count = 0;
        view->childCount(root, row, count);
        for (int i = 0; i < count; ++i) {
            RecordRef child;
            view->childObject(root, row, i, child);
        }
    }
    // The grid laid out with the widget shown, every queued step run.
    void showView() {
        auto* widget = kiv::gui::IWidget::cast(view->gridView());
        widget->resize(300, 300);
        widget->show();
        QApplication::processEvents();
        kiv_runlater_run();
    }
    kiv::RESULT report(int kind, std::string path, std::string newPath = "") {
        return kivtest::call(component, "report", kind, path, newPath);
    }
    kiv::RESULT rename(std::string path, std::string newPath) { return report(3, path, newPath); }

    static constexpr const char* kNode = "kiv.grid.feature.Node";
    kivtest::RunLaterHost host;
    INodeView* view = nullptr;
    kiv::IComponent* root = nullptr;
    kiv::IComponent* component = nullptr;
    std::vector<RecordRef> rows;
};

TEST_F(NodeView, TheComponentIsToldItsPathAndPluggedWithTheView) {
    EXPECT_EQ((std::vector<std::string>{"setPath served", "plugged"}), journal());
    EXPECT_TRUE(view->isReady());
    int count = 0;
    view->rowCount(root, count);
    EXPECT_EQ(2, count);
}

TEST_F(NodeView, ChildrenLoadAsTheGridAsksAndCountsAboveZeroAreCached) {
    journal();
    Record& served = top(0);
    int count = 0;
    EXPECT_EQ(RESULT_OK, view->childCount(root, served, count));
    EXPECT_EQ(2, count);
    EXPECT_EQ(RESULT_OK, view->childCount(root, served, count));
    RecordRef child;
    ASSERT_EQ(RESULT_OK, view->childObject(root, served, 1, child));
    EXPECT_EQ("b", child.record().keyword());
    EXPECT_EQ((std::vector<std::string>{"getCount ", "getChildren "}), journal());

    Record& a = served.at("a");
    EXPECT_EQ(RESULT_OK, view->childCount(root, a, count));
    EXPECT_EQ(2, count);
    ASSERT_EQ(RESULT_OK, view->childObject(root, a, 0, child));
    EXPECT_EQ("x", child.record().keyword());
    // "b" has no children: its count of 0 is asked for every time.
    Record& b = served.at("b");
    view->childCount(root, b, count);
    view->childCount(root, b, count);
    EXPECT_EQ(0, count);
    EXPECT_EQ((std::vector<std::string>{"getCount a", "getChildren a", "getCount b", "getCount b"}),
              journal());
}

TEST_F(NodeView, ChildNamesBreakingTheRuleOrRepeatedAreDropped) {
    Record tree("tree");
    tree.push("ok");
    tree.push("x.y");
    tree.push("ok");
    tree.push("[0]");
    serve(tree);
    Record& served = top(0);
    RecordRef child;
    view->childObject(root, served, 0, child);
    EXPECT_EQ("ok", gridtest::treeShape(served));
}

TEST_F(NodeView, ReportsBeforeARunRefreshEachComponentOnce) {
    showView();
    Record& served = top(0);
    load(served);
    load(served.at("a"));
    journal();
    Record tree("tree");
    Record& a = tree.push("a");
    a.push("x");
    a.push("y");
    tree.push("c");
    tree.push("d");
    serve(tree);
    report(0, "c");
    report(0, "d");
    report(1, "b");
    EXPECT_EQ("a(x,y),b", gridtest::treeShape(served));
    kiv_runlater_run();
    EXPECT_EQ(std::vector<std::string>{"getChildren "}, journal());
    EXPECT_EQ("a(x,y),c,d", gridtest::treeShape(served));
    int count = 0;
    view->childCount(root, served, count);
    EXPECT_EQ(3, count);
    EXPECT_TRUE(journal().empty()) << "the refreshed count is cached";
}

TEST_F(NodeView, ARenameKeepsTheIndexAndTheSubtree) {
    showView();
    Record& served = top(0);
    load(served);
    load(served.at("a"));
    EXPECT_EQ(RESULT_OK, rename("a", "z"));
    EXPECT_EQ("z(x,y),b", gridtest::treeShape(served));
    for (const char* refused : {"x/y", "[0]", "", "b"})
        EXPECT_EQ(RESULT_NONE, rename("z", refused)) << refused;
    EXPECT_EQ("z(x,y),b", gridtest::treeShape(served));
}

TEST_F(NodeView, AComponentGoingAwayTakesItsNodesAlong) {
    showView();
    load(top(0));
    release(component);
    component = nullptr;
    int count = 0;
    view->rowCount(root, count);
    ASSERT_EQ(1, count);
    EXPECT_EQ("plain", top(0).keyword());
    kiv_runlater_run();
}

TEST_F(NodeView, PlainNodesDrawTheirLabelAndIconAndOnlyTheirOwnField) {
    kiv::IComponent* render = make("kiv.grid.TreeItemRender");
    auto* item = kiv::grid::ITreeItemRender::cast(render);
    ASSERT_NE(item, nullptr);
    view->createWidget(nullptr);
    Record& plain = top(1);
    EXPECT_EQ(RESULT_OK, view->fillRender(root, plain, "node", render));
    std::wstring text;
    std::string icon;
    item->getText(text);
    item->getImageId(icon);
    EXPECT_EQ(L"Plain", text);
    EXPECT_EQ("a", icon);
    EXPECT_EQ(RESULT_NONE, view->fillRender(root, plain, "other", render));
    Record point;
    EXPECT_EQ(RESULT_NONE, view->cellContextMenu(root, plain, "other", point));

    Record& served = top(0);
    EXPECT_EQ(RESULT_OK, view->fillRender(root, served, "node", render));
    item->getText(text);
    EXPECT_EQ(L"served", text);
    load(served);
    journal();
    EXPECT_EQ(RESULT_OK, view->fillRender(root, served.at("a"), "node", render));
    view->currentChanged(root, served.at("b"), "node");
    EXPECT_EQ((std::vector<std::string>{"requestRenderData a node", "onAssemble b node",
                                        "onAction b node"}),
              journal());
}

TEST_F(NodeView, AddingRefusesBrokenNamesAndTakenPlaces) {
    for (const char* name : {"a.b", "x/y", "", "[0]", "plain"})
        EXPECT_EQ(RESULT_NONE, view->addNode("", name, L"", "")) << name;
    EXPECT_EQ(RESULT_NONE, view->addNode("missing", "n", L"", ""));
    EXPECT_EQ(RESULT_OK, view->insertNode("", "first", L"F", "", "served"));
    EXPECT_EQ(RESULT_OK, view->addNode("plain", "child", L"C", ""));
    EXPECT_EQ(RESULT_NONE, view->addHandlerNode("", "a.b", kiv::Feature(kNode, component)));
    int count = 0;
    view->rowCount(root, count);
    EXPECT_EQ(3, count);
    EXPECT_EQ("first", top(0).keyword());
    EXPECT_EQ("child", gridtest::treeShape(top(2)));
}

}  // namespace
