// End to end: a fixture UI module places a record tree view in its scene with a recording
// event handler plugged into "handler"; the tree comes from a record file and a selection by
// name, both by procedure; the selection reaches "onTreeViewSelected" and a double click on a
// node's text "onTreeViewAction", each with the node's path and record.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <string>
#include <vector>

#include "gridtesting.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/rowaxis.h"
#include "kiv.grid/irecordtreeview.h"
#include "kiv.grid/itreenodeview.h"
#include "kiv.grid/view/kivgridview.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/base/textutils.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/module/modulecomponent.h"
#include "kiv/module/modulecreation.h"
#include "kivtest/runlaterhost.h"
#include "kivtest/tempdir.h"

namespace {

// The handler stands beside the scene, not in it, and the plug under "assembles" joins it to the
// tree's slot, naming the tree by its path "scene.tree". The tree's geometry fills the whole 300
// by 300 scene, the size the test later gives the scene widget.
const char* const kTreeModule = R"(v0001t
main{
  bool valid=true;
  content{
    components{
      handler{ string component="kiv.gridtest.TreeEventHandler"; }
      scene{
        properties{ SceneSize{ int32 _width=300; int32 _height=300; } }
        tree{ string component="kiv.grid.RecordTreeView";
              properties{ Geometry{ int32 _left=0; int32 _top=0; int32 _width=300; int32 _height=300; } } }
      }
    }
    assembles{
      plug{ string from="handler"; string to="scene.tree"; string slot="handler"; }
    }
  }
}
)";

class RecordTreeEndToEnd : public gridtest::GridTest {
protected:
    // The module goes before the base fixture is torn down. It is still null when the test stopped
    // before creating it, hence the check.
    void TearDown() override {
        if (module != nullptr) module->release();
        GridTest::TearDown();
    }
    // The handler is reached by procedure name alone, so the test needs none of its types.
    std::vector<std::string> heard() {
        std::vector<std::string> journal;
        kivtest::call(handler, "heard", journal);
        return journal;
    }

    kivtest::RunLaterHost host;
    kivtest::TempDir folder;
    // The fixture owns the module and releases it in TearDown; the handler is a part of that
    // module and is not released on its own.
    kiv::IComponent* module = nullptr;
    kiv::IComponent* handler = nullptr;
};

TEST_F(RecordTreeEndToEnd, AFileTreeIsShownSelectedByNameAndActivatedByDoubleClick) {
    kiv::data::Record written("tree");
    kiv::data::Record& a = written.push("a");
    a.setValueByName("_title", std::wstring(L"Alpha"));
    a.push("x").setValueByName("_title", std::wstring(L"Ex"));
    a.push("y").setValueByName("_title", std::wstring(L"Why"));
    written.push("b").setValueByName("_title", std::wstring(L"Beta"));
    const std::wstring path = kiv::toWString(folder.file("tree.rec"));
    ASSERT_TRUE(written.writeToRecordFile(path));

    kiv::data::Record fixture;
    ASSERT_TRUE(fixture.loadFromString(kTreeModule));
    module = kiv::createModule(fixture, nullptr);
    // part() belongs to the concrete module class, so the component has to be cast to it first.
    auto* composed = dynamic_cast<newmodule::ModuleComponent*>(module);
    ASSERT_NE(composed, nullptr);
    kiv::IComponent* tree = composed->part("tree");
    handler = composed->part("handler");
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(handler, nullptr);
    std::vector<kiv::IComponent*> plugged;
    ASSERT_TRUE(tree->getPlugs("handler", plugged));
    // This shows that the "assembles" entry was carried out, before anything relies on the handler
    // hearing events.
    ASSERT_EQ(std::vector<kiv::IComponent*>{handler}, plugged);

    kiv::data::Record loaded;
    ASSERT_TRUE(loaded.loadFromRecordFile(path));
    ASSERT_EQ(kiv::RESULT_OK, kivtest::call(tree, "setTreeRecord", loaded));
    std::string selected = "a.y";
    bool exclusive = true;
    // The request is made while nothing is shown yet; it waits in the run-later queue until
    // kiv_runlater_run() below.
    ASSERT_EQ(kiv::RESULT_OK, kivtest::call(tree, "selectPath", selected, exclusive));

    auto* scene = kiv::gui::IWidget::cast(module->getPlug("scene"));
    ASSERT_NE(scene, nullptr);
    scene->resize(300, 300);
    scene->show();
    // Events are processed first so that the widgets are shown and laid out, then the queued
    // selection runs, then whatever events it posted are handled.
    QApplication::processEvents();
    kiv_runlater_run();
    QApplication::processEvents();
    // Comparing the whole journal also proves that the selection is reported once, with the path,
    // then the title.
    EXPECT_EQ(std::vector<std::string>{"selected a.y Why"}, heard());

    auto* view = kiv::grid::IRecordTreeView::cast(tree);
    auto* nodes = kiv::grid::ITreeNodeView::cast(view->treeNodeView());
    ASSERT_NE(nodes, nullptr);
    // owner() hands the widget over as a plain number, so this cast is unchecked and the type must
    // match what the grid view really creates.
    auto* widget = reinterpret_cast<kiv::grid::KivGridView*>(tree->owner());
    ASSERT_NE(widget, nullptr);
    // A widget that is its own window would mean that the tree was not placed inside the scene.
    EXPECT_NE(widget->window(), widget);
    widget->repaint();
    kiv_runlater_run();
    QApplication::processEvents();

    // The top-level rows stand after a's open children: a, x, y, b.
    auto* engine = reinterpret_cast<kiv::grid::Grid*>(nodes->grid()->owner());
    ASSERT_NE(engine, nullptr);
    kiv::grid::GridHit hit;
    // topRow(1) turns the second top-level node, b, into its row on the axis. Row 1 itself would
    // be x, because a's children are open.
    ASSERT_TRUE(engine->locateCell(0, 0, engine->rowAxis().topRow(1), "0", hit));
    // The point lies 60 pixels into the cell, to land on the node's text, and halfway down the
    // row.
    const QPoint at(hit.cellRect.left + 60, (hit.cellRect.top + hit.cellRect.bottom) / 2);
    // This is the order in which Qt delivers a double click: the second press arrives as
    // MouseButtonDblClick. The move carries no button.
    for (QEvent::Type type : {QEvent::MouseMove, QEvent::MouseButtonPress,
                              QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, button, button, Qt::NoModifier);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the journal can be read right after the loop.
        QApplication::sendEvent(widget, &event);
    }
    const std::vector<std::string> journal = heard();
    ASSERT_FALSE(journal.empty());
    // The single click before may be heard as well, so just the last entry is compared.
    EXPECT_EQ("action b Beta", journal.back());
}

}  // namespace
