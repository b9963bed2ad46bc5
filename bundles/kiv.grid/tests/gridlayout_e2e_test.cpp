// End to end on the run tree: a view model made by id over the test bundle's rows model
// creates "kiv.grid.VLayout" by id with grids "a" and "b", whose settings come by name from a
// record and whose rows come by the procedure "appendChild"; both grids paint into one image.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>

#include "coredoubles.h"
#include "gridtesting.h"
#include "kiv.grid/cellevents.h"
#include "kiv.grid/igrid.h"
#include "kiv.grid/ilayout.h"
#include "kiv.grid/iviewmodel.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

using kiv::RESULT_OK;
using kiv::data::Record;

namespace {

class GridLayoutRun : public gridtest::GridTest {
protected:
    // Pixels of the rectangle for which the test holds.
    template <class Test>
    int count(const QImage& image, int top, int bottom, Test test) {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < image.width(); ++x) n += test(QColor(image.pixel(x, y))) ? 1 : 0;
        return n;
    }
};

TEST_F(GridLayoutRun, TwoGridsOfAVerticalLayoutPaintTheirRowsIntoOneImage) {
    auto* viewModel = kiv::grid::IViewModel::cast(make("kiv.grid.ViewModel"));
    kiv::IComponent* rows = make("kiv.gridtest.RowsModel");
    ASSERT_NE(viewModel, nullptr);
    ASSERT_NE(rows, nullptr);
    ASSERT_TRUE(viewModel->setStyleTable(make("kiv.grid.StyleTable")));
    ASSERT_EQ(viewModel->setDataModel(rows), RESULT_OK);
    auto* data = kiv::grid::IDataModel::cast(rows);
    ASSERT_EQ(gridtest::callWith(data->dbFactory(), "registerRender", std::string("string"),
                                 std::wstring(L"text"), std::string("kiv.grid.TextRender")),
              RESULT_OK);
    ASSERT_EQ(viewModel->addCellType("c", "string", L"text", L"", Record(), L"", L"", Record()),
              RESULT_OK);
    kiv::IComponent* t = nullptr;
    ASSERT_EQ(viewModel->recordTemplate("t", t), RESULT_OK);
    ASSERT_EQ(gridtest::callWith(t, "setField", std::string("name"), 0, 0, 1, 1, std::string("c"),
                                 std::string(""), 0),
              RESULT_OK);
    ASSERT_EQ(gridtest::callWith(t, "update"), RESULT_OK);

    ASSERT_EQ(viewModel->setLayout("kiv.grid.VLayout"), RESULT_OK);
    kiv::IComponent* layout = viewModel->layout();
    ASSERT_NE(kiv::grid::IVLayout::cast(layout), nullptr);
    Record mode;
    mode.setValueByName("_bMode", 1);
    Record color;
    color.setValueByName("_color", 0xFF0000FFu);  // red
    Record lines;
    lines.setValueByName("_horiGridVisiable", true).setValueByName("_vertGridVisiable", false);
    kiv::IComponent* grids[2] = {};
    const std::string ids[2] = {"a", "b"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ids[i]);
        std::string id = ids[i];
        ASSERT_EQ(kivtest::call(layout, "createGrid", id, grids[i]), RESULT_OK);
        ASSERT_NE(kiv::grid::IGrid::cast(grids[i]), nullptr);
        ASSERT_EQ(gridtest::callWith(grids[i], "setSizeHints", 300, 100, 0, 0, 0), RESULT_OK);
        EXPECT_EQ(grids[i]->setProperty("SelectMode", mode, kiv::Order::nil()), RESULT_OK);
        EXPECT_EQ(grids[i]->setProperty("GridColor", color, kiv::Order::nil()), RESULT_OK);
        EXPECT_EQ(grids[i]->setProperty("Visibility", lines, kiv::Order::nil()), RESULT_OK);
    }
    for (const wchar_t* text : {L"第一行", L"second", L"third"}) {
        ASSERT_EQ(gridtest::callWith(rows, "addRow", std::wstring(text)), RESULT_OK);
        for (kiv::IComponent* grid : grids)
            EXPECT_EQ(gridtest::callWith(grid, "appendChild", 0ull), RESULT_OK);
    }
    Record read;
    kiv::Order order = kiv::Order::nil();
    ASSERT_EQ(grids[1]->getProperty("SelectMode", read, order), RESULT_OK);
    int readMode = 0;
    read.getValueByName("_bMode", readMode);
    EXPECT_EQ(readMode, 1);

    ASSERT_EQ(viewModel->resizeLayout(300, 200), RESULT_OK);
    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        kiv::grid::DrawContext context;
        context.painter = &painter;
        context.device = &image;
        context.width = context.viewWidth = context.clipWidth = 300;
        context.height = context.viewHeight = context.clipHeight = 200;
        ASSERT_EQ(viewModel->paint(context), RESULT_OK);
    }
    const auto red = [](const QColor& c) {
        return c.alpha() == 255 && c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    const auto ink = [](const QColor& c) {
        return c.alpha() == 255 && c.red() < 120 && c.green() < 120 && c.blue() < 120;
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(ids[i]);
        int top = 0, height = 0, left = 0, width = 0;
        auto* grid = kiv::grid::IGrid::cast(grids[i]);
        ASSERT_EQ(grid->position(left, top), RESULT_OK);
        ASSERT_EQ(grid->size(width, height), RESULT_OK);
        ASSERT_GT(height, 60);
        EXPECT_GT(count(image, top, top + height - 1, red), 0);
        EXPECT_GT(count(image, top, top + height - 1, ink), 0);
    }
}

}  // namespace
