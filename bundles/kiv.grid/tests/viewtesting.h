#pragma once
// A record data model shown by a grid view, for the grid view's and the end-to-end tests: one
// grid "g" of template "t" (field "name" of cell type "c", a text render and the test editor)
// in a layout of the given class, with rows "r0" ... in the definition.

#include <QApplication>
#include <string>

#include "coredoubles.h"
#include "gridtesting.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/viewmodelcore.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/igridview.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/irecorddatamodel.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv.grid/view/kivgridview.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/data/record.h"
#include "kiv/data/recordref.h"

namespace gridtest {

class ViewTest : public GridTest {
protected:
    // Rows "r0" ... of template "t" into a grid's definition, "name" the text and the index.
    static void pushRows(kiv::data::Record& grid, int rows, const std::string& text) {
        for (int i = 0; i < rows; ++i) {
            kiv::data::Record& row = grid.push("r" + std::to_string(i));
            row.setValueByName("t_id", std::string("t"));
            row.push("name").setValueByName("text", text + std::to_string(i));
        }
    }
    // The definition: grid "g" with the rows, placed alone in a layout of that class.
    static void fillDefinition(kiv::data::Record& definition, int rows, int gridWidth,
                               int gridHeight, const std::string& layoutClass) {
        pushRows(definition.push("grids").push("g"), rows, "row ");
        kiv::data::Record& layout = definition.push("layout");
        layout.setValueByName("ly_class", layoutClass);
        placeGrid(layout, "g", 0, gridWidth, gridHeight);
    }
    // Grid `name` placed in the layout at x, with headers, grid lines and a white ground.
    static void placeGrid(kiv::data::Record& layout, const std::string& name, int x, int width,
                          int height) {
        layout.push(name)
            .setValueByName("grid", true)
            .setValueByName("x", x)
            .setValueByName("y", 0)
            .setValueByName("width", width)
            .setValueByName("height", height)
            .setValueByName("horiheader", 20)
            .setValueByName("vertheader", 18)
            .setValueByName("horilock", 0)
            .setValueByName("vertlock", 0)
            .setValueByName("horigridline", true)
            .setValueByName("vertgridline", true)
            .setValueByName("bkcolor", 0xFFFFFFFFu);
    }

    void showRows(int rows, int gridWidth, int gridHeight,
                  const std::string& layoutClass = "kiv.grid.FixedLayout") {
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, rows, gridWidth, gridHeight, layoutClass);
        });
    }

    // Builds the model from the definition the filler writes and plugs its view model into a
    // new grid view.
    template <class Filler>
    void show(Filler fill) {
        build(fill);
        if (::testing::Test::HasFatalFailure()) return;
        showIn(make("kiv.grid.GridView"));
    }

    // Builds the model from the definition the filler writes.
    template <class Filler>
    void build(Filler fill) {
        dataModel = kiv::grid::IRecordDataModel::cast(make("kiv.grid.RecordDataModel"));
        ASSERT_NE(dataModel, nullptr);
        viewModel = kiv::grid::IViewModel::cast(dataModel->viewModel());
        ASSERT_NE(viewModel, nullptr);
        kiv::IComponent* factory = dataModel->dbFactory();
        ASSERT_EQ(callWith(factory, "registerRender", std::string("string"), std::wstring(L"text"),
                           std::string("kiv.grid.TextRender")),
                  kiv::RESULT_OK);
        ASSERT_EQ(callWith(factory, "registerEditor", std::string("string"), std::wstring(L"edit"),
                           std::string("kiv.gridtest.Editor")),
                  kiv::RESULT_OK);
        ASSERT_EQ(dataModel->addCellType("c", "string", L"text", L"", kiv::data::Record(), L"edit",
                                         L"", kiv::data::Record()),
                  kiv::RESULT_OK);
        ASSERT_EQ(dataModel->setRenderValueMap("c", "text", "value"), kiv::RESULT_OK);
        ASSERT_EQ(dataModel->setEditorValueMap("c", "text", "value"), kiv::RESULT_OK);
        kiv::IComponent* t = nullptr;
        ASSERT_EQ(viewModel->recordTemplate("t", t), kiv::RESULT_OK);
        ASSERT_EQ(callWith(t, "setField", std::string("name"), 0, 0, 1, 1, std::string("c"),
                           std::string(""), 0),
                  kiv::RESULT_OK);
        ASSERT_EQ(callWith(t, "update"), kiv::RESULT_OK);
        kiv::data::RecordRef handle;
        dataModel->definition(handle);
        fill(handle.record());
        ASSERT_EQ(dataModel->build(), kiv::RESULT_OK);
    }

    // Plugs the built model's view model into that grid view.
    void showIn(kiv::IComponent* gridView) {
        viewComponent = gridView;
        view = kiv::grid::IGridView::cast(viewComponent);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->setViewModel(viewModel));
        widget = reinterpret_cast<kiv::grid::KivGridView*>(viewComponent->owner());
        ASSERT_NE(widget, nullptr);
    }

    // The row's text changed in the model, its cell refreshed as a script does.
    void setText(int row, const std::string& text) {
        kiv::data::RecordRef definition;
        dataModel->definition(definition);
        definition.record()
            .get("grids")
            .get("g")
            .get("r" + std::to_string(row))
            .get("name")
            .setValueByName("text", text);
        kiv::IComponent* component = nullptr;
        ASSERT_EQ(viewModel->findGrid("g", component), kiv::RESULT_OK);
        auto* face = kiv::grid::IGrid::cast(component);
        ASSERT_NE(face, nullptr);
        ASSERT_EQ(face->resetRenders(grid()->rowAxis().topRow(row)->serial(), "name", false, false),
                  kiv::RESULT_OK);
    }
    kiv::grid::ViewModelCore& core() {
        return *reinterpret_cast<kiv::grid::ViewModelCore*>(viewModel->owner());
    }
    kiv::grid::Grid* grid() {
        kiv::IComponent* component = nullptr;
        if (viewModel->findGrid("g", component) != kiv::RESULT_OK) return nullptr;
        return reinterpret_cast<kiv::grid::Grid*>(component->owner());
    }
    // Shows the widget at that size and lets its first paint and the queued repaint run.
    void showAt(int width, int height) {
        widget->resize(width, height);
        widget->show();
        QApplication::processEvents();
        widget->repaint();
        kiv_runlater_run();
        QApplication::processEvents();
    }

    kiv::grid::IRecordDataModel* dataModel = nullptr;
    kiv::grid::IViewModel* viewModel = nullptr;
    kiv::IComponent* viewComponent = nullptr;
    kiv::grid::IGridView* view = nullptr;
    kiv::grid::KivGridView* widget = nullptr;
};

}  // namespace gridtest
