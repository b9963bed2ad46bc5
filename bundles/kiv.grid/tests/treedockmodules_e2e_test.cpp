// End to end: the component designer's two shipped tree modules place a record tree view over
// their scene and show the tree they are handed ("setTree"); a new tree replaces the old one.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <string>

#include "gridtesting.h"
#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/procedurecall.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"
#include "kiv/module/modulecreation.h"
#include "kivtest/runlaterhost.h"
#include "treeshape.h"

namespace {

using kiv::RESULT_OK;
using kiv::data::Record;

class TreeDockModules : public gridtest::GridTest,
                        public ::testing::WithParamInterface<const wchar_t*> {
protected:
    void TearDown() override {
        if (module != nullptr) module->release();
        GridTest::TearDown();
    }

    kivtest::RunLaterHost host;
    kiv::IComponent* module = nullptr;
};

TEST_P(TreeDockModules, TheModuleShowsTheTreeItIsHanded) {
    kivtest::useRunTreeLibrary();
    module = kiv::createModule(std::wstring(GetParam()), nullptr);
    ASSERT_NE(module, nullptr);
    kiv::callProcedure(module, "activeModule");
    kiv::callProcedure(module, "runModule");

    Record tree("tree");
    Record& a = tree.push("a");
    a.setValueByName("_title", std::wstring(L"对象 a"));
    a.push("x").setValueByName("_title", std::wstring(L"x"));
    tree.push("b").setValueByName("_title", std::wstring(L"b"));
    EXPECT_EQ(RESULT_OK, kiv::callProcedure(module, "setTree", tree));

    kiv::IComponent* view = nullptr;
    ASSERT_EQ(RESULT_OK, kiv::callProcedure(module, "getTreeView", view));
    auto* treeView = kiv::grid::IRecordTreeView::cast(view);
    ASSERT_NE(treeView, nullptr);
    auto* nodes = kiv::grid::ITreeNodeView::cast(treeView->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ("a(x),b", gridtest::rowsShape(*nodes, "grid"));

    // The tree's widget covers the module's scene.
    auto* scene = kiv::gui::IWidget::cast(module->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    auto* sceneWidget = reinterpret_cast<QWidget*>(module->getPlug("scene")->owner());
    auto* treeWidget = reinterpret_cast<QWidget*>(view->owner());
    ASSERT_NE(treeWidget, nullptr);
    EXPECT_TRUE(sceneWidget->isAncestorOf(treeWidget));
    EXPECT_EQ(300, treeWidget->width());

    Record other("tree");
    other.push("c");
    EXPECT_EQ(RESULT_OK, kiv::callProcedure(module, "setTree", other));
    EXPECT_EQ("c", gridtest::rowsShape(*nodes, "grid"));
}

INSTANTIATE_TEST_SUITE_P(Shipped, TreeDockModules,
                         ::testing::Values(L":lib/pxlt/属性视图/对象树视图.jm",
                                           L":lib/pxlt/属性视图/脚本树视图.jm"));

}  // namespace
