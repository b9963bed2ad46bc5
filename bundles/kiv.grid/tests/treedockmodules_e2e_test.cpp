// End to end: the component designer's two shipped tree modules place a record tree view over
// their scene and show the tree they are handed ("setTree"); a new tree replaces the old one;
// the tree follows the scene's size, so its last row scrolls into view at any size.

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>
#include <QWidget>
#include <string>

#include "gridtesting.h"
#include "kiv.grid/engine/grid.h"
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

TEST_P(TreeDockModules, TheTreeFillsTheSceneAndScrollsToItsLastRowAtAnySize) {
    kivtest::useRunTreeLibrary();
    module = kiv::createModule(std::wstring(GetParam()), nullptr);
    ASSERT_NE(module, nullptr);
    kiv::callProcedure(module, "activeModule");
    kiv::callProcedure(module, "runModule");
    constexpr int kRows = 40;
    Record tree("tree");
    for (int i = 0; i < kRows; ++i)
        tree.push("n" + std::to_string(i)).setValueByName("_title", L"节点 " + std::to_wstring(i));
    ASSERT_EQ(RESULT_OK, kiv::callProcedure(module, "setTree", tree));
    kiv::IComponent* view = nullptr;
    ASSERT_EQ(RESULT_OK, kiv::callProcedure(module, "getTreeView", view));
    auto* nodes =
        kiv::grid::ITreeNodeView::cast(kiv::grid::IRecordTreeView::cast(view)->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    auto* engine = reinterpret_cast<kiv::grid::Grid*>(nodes->grid()->owner());
    auto* treeWidget = reinterpret_cast<QWidget*>(view->owner());
    auto* scene = reinterpret_cast<QWidget*>(module->getPlug("scene")->owner());
    ASSERT_NE(engine, nullptr);
    ASSERT_NE(treeWidget, nullptr);
    ASSERT_NE(scene, nullptr);
    scene->show();

    // The bars' moves reach the grid through the queue; a paint places the bars.
    const auto settle = [&] {
        kiv_runlater_run();
        QApplication::processEvents();
        treeWidget->repaint();
        kiv_runlater_run();
    };
    // Turns until a turn moves the rows no more (a turn's step grows with the turning speed).
    const auto wheelToTheEnd = [&] {
        for (int before = -1; before != engine->rowTrack().scrollOffset();) {
            before = engine->rowTrack().scrollOffset();
            const QPointF at(20, 20);
            QWheelEvent event(at, treeWidget->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, -120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(treeWidget, &event);
            settle();
        }
    };
    const auto barToTheEnd = [&] {
        int maximum = 0;
        ASSERT_TRUE(engine->scrollBars().maximum(true, maximum));
        engine->scrollBars().setValue(true, maximum);
        settle();
    };
    // The last row's span in the scene's coordinates; empty when it is not laid out.
    const auto lastRowInScene = [&] {
        const kiv::grid::RowItem* last = engine->rowAxis().topRow(kRows - 1);
        for (const kiv::grid::TrackSegment& segment : engine->rowTrack().segments()) {
            if (segment.row != last || last == nullptr) continue;
            const int top = engine->rect().top + segment.end - segment.size;
            const QPoint at = treeWidget->mapTo(scene, QPoint(0, top));
            return QRect(at.x(), at.y(), 1, segment.size);
        }
        return QRect();
    };

    struct Case {
        int width;
        int height;
        bool wheel;  // else the bar
    };
    // Shorter than the scene's own 300 pixels, taller, and back.
    int previousHeight = 300;
    for (const Case c : {Case{300, 200, true}, Case{260, 450, false}, Case{300, 200, false},
                         Case{320, 150, true}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        scene->resize(c.width, c.height);
        settle();
        EXPECT_EQ(QRect(0, 0, c.width, c.height), treeWidget->geometry());
        // The last pixel line the rows show, above the horizontal bar when there is one.
        const auto lowest = [&] {
            return c.height - 1 -
                   (engine->scrollBars().horizontalShown() ? kiv::grid::ScrollBarPlan::kBarRoom
                                                           : 0);
        };
        // Rows scrolled to the end before still end at the bottom of a taller view, without room
        // below them.
        const QRect before = lastRowInScene();
        if (c.height > previousHeight) {
            ASSERT_TRUE(before.isValid());
            EXPECT_LE(before.bottom(), lowest());
            EXPECT_GT(before.bottom(), lowest() - before.height());
        }
        previousHeight = c.height;
        if (c.wheel)
            wheelToTheEnd();
        else
            barToTheEnd();
        const QRect row = lastRowInScene();
        ASSERT_TRUE(row.isValid());
        EXPECT_GE(row.top(), 0);
        EXPECT_LE(row.bottom(), lowest());
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, TreeDockModules,
                         ::testing::Values(L":lib/pxlt/属性视图/对象树视图.jm",
                                           L":lib/pxlt/属性视图/脚本树视图.jm"));

}  // namespace
