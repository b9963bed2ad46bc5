// Painting a grid offscreen: the background, alternate rows, grid lines at the segment ends,
// the shadow under the frozen rows and the frame.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>

#include "enginedoubles.h"
#include "kiv.grid/engine/grid.h"
#include "kiv.grid/engine/gridpainting.h"
#include "kivtest/bundletesting.h"

using kiv::grid::Grid;
using kiv::grid::GridPaintArea;

namespace {

class GridPaint : public ::testing::Test {
protected:
    void SetUp() override {
        kivtest::testApplication();
        owner.model = &model;
        auto& t = owner.addTemplate("t");
        t.setField("name", 0, 0, 1, 1, nullptr, "", false);
        t.update();
        for (int i = 0; i < 3; ++i) model.rows().push("r");
        grid = std::make_unique<Grid>("g", &owner);
        grid->setSupportResize(false);
        grid->setSizeHints(300, 200, 0, 0, 0);
        grid->place({0, 0, 299, 199});
        image.fill(Qt::transparent);
    }

    GridPaintArea area() const { return {0, 0, QRect(0, 0, 300, 200), QRect(0, 0, 300, 200)}; }

    QColor at(int x, int y) const { return image.pixelColor(x, y); }

    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    std::unique_ptr<Grid> grid;
    QImage image{300, 200, QImage::Format_ARGB32};
};

TEST_F(GridPaint, GridLinesLieAtTheSegmentEnds) {
    {
        QPainter painter(&image);
        kiv::grid::paintGridBackground(*grid, painter, area());
        kiv::grid::paintGridLines(*grid, painter, area());
    }
    const QColor line(200, 200, 200);
    // Columns end at 32, 112, 192, 272; rows at 18, 40, 62.
    EXPECT_EQ(at(111, 100), line);
    EXPECT_EQ(at(191, 5), line);
    EXPECT_EQ(at(150, 39), line);
    EXPECT_EQ(at(150, 17), line);
    EXPECT_EQ(at(150, 30), QColor(255, 255, 255));
    EXPECT_EQ(at(112, 100), QColor(255, 255, 255));
}

TEST_F(GridPaint, AGridOfALayoutPaintsOnlyWhenItMeetsTheArea) {
    grid->setParentLayout(&model);  // any component stands for the layout here
    GridPaintArea away{0, 0, QRect(0, 0, 300, 200), QRect(400, 0, 300, 200)};
    {
        QPainter painter(&image);
        EXPECT_FALSE(kiv::grid::paintGrid(*grid, painter, away));
    }
    EXPECT_EQ(at(150, 100).alpha(), 0);
    {
        QPainter painter(&image);
        EXPECT_TRUE(kiv::grid::paintGrid(*grid, painter, area()));
    }
    EXPECT_EQ(at(150, 100), QColor(255, 255, 255));
    EXPECT_EQ(at(111, 100), QColor(200, 200, 200));
    grid->setParentLayout(nullptr);
}

TEST_F(GridPaint, NoLinesOnATransparentGrid) {
    grid->colors().setBackground(0x00FFFFFFu);
    {
        QPainter painter(&image);
        kiv::grid::paintGridBackground(*grid, painter, area());
        kiv::grid::paintGridLines(*grid, painter, area());
    }
    EXPECT_EQ(at(111, 100).alpha(), 0);
    EXPECT_EQ(at(150, 39).alpha(), 0);
}

TEST_F(GridPaint, AlternateRowsFillByParity) {
    grid->colors().setAlternateColors(0xFF0000FFu, 0xFF00FF00u, true);
    grid->setGridLinesVisible(false, false);
    {
        QPainter painter(&image);
        kiv::grid::paintGridBackground(*grid, painter, area());
    }
    EXPECT_EQ(at(150, 25), QColor(255, 0, 0));       // first row, odd
    EXPECT_EQ(at(150, 50), QColor(0, 255, 0));       // second row
    EXPECT_EQ(at(150, 70), QColor(255, 0, 0));       // third row
    EXPECT_EQ(at(150, 10), QColor(255, 255, 255));   // the header keeps the background
    EXPECT_EQ(at(150, 150), QColor(255, 255, 255));  // fillers too
}

TEST_F(GridPaint, TheShadowFadesBelowTheFrozenRowsAndTheFrameFollowsItsStyle) {
    grid->setDrawShadow(true);
    grid->rowAxis().setLockedCount(1);
    grid->relayout();
    grid->setBorder(1, 0xFF0000FFu);
    {
        QPainter painter(&image);
        kiv::grid::paintGridFrame(*grid, painter, area());
    }
    // Header 18 and one locked row of 22; the header column ends at 32.
    EXPECT_EQ(at(150, 40).alpha(), 60);
    EXPECT_EQ(at(150, 41).alpha(), 25);
    EXPECT_EQ(at(150, 42).alpha(), 15);
    EXPECT_EQ(at(150, 43).alpha(), 0);
    EXPECT_EQ(at(33, 150).alpha(), 25);
    EXPECT_EQ(at(0, 100), QColor(255, 0, 0));
    EXPECT_EQ(at(150, 0), QColor(255, 0, 0));
}

}  // namespace

#include "gridtesting.h"
#include "kiv.grid/iexpandablerender.h"
#include "kiv.grid/istyletable.h"
#include "kiv.grid/itextrender.h"
#include "kiv/data/variant.h"

namespace {

class GridCellPaint : public gridtest::GridTest {
protected:
    // The owner of the model with a style table and the one field `field` of template "t",
    // drawn by a new render of `renderClass`; that render.
    kiv::IComponent* ownOneField(gridtest::TestGridOwner& owner, gridtest::RecordTreeModel& model,
                                 const std::string& field, const char* renderClass) {
        owner.model = &model;
        owner.table = kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable"));
        kiv::IComponent* render = make(renderClass);
        owner.renders[field] = render;
        auto& t = owner.addTemplate("t");
        t.setField(field, 0, 0, 1, 1, nullptr, "", false);
        t.update();
        return render;
    }
};

TEST_F(GridCellPaint, CellsWithoutDataOrRenderAreRecordedByKind) {
    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    owner.model = &model;
    owner.table = kiv::grid::IStyleTable::cast(make("kiv.grid.StyleTable"));
    ASSERT_NE(owner.table, nullptr);
    owner.renders["text"] = make("kiv.grid.TextRender");
    auto& t = owner.addTemplate("t");
    t.setField("text", 0, 0, 1, 1, nullptr, "", false);
    t.setField("bare", 1, 0, 1, 1, nullptr, "", false);
    t.update();
    for (int i = 0; i < 2; ++i) model.rows().push("r");
    Grid grid("g", &owner);
    grid.setSupportResize(false);
    grid.setSizeHints(300, 200, 0, 0, 0);
    grid.place({0, 0, 299, 199});

    QImage image(300, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        GridPaintArea at{0, 0, QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), 300, 200};
        kiv::grid::paintGridCells(grid, painter, at);
    }
    ASSERT_EQ(owner.painted.size(), 2u);
    const auto& cells = owner.painted.at(grid.rowAxis().topRow(0));
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].field->name, "text");
    EXPECT_EQ(cells[0].kind, kiv::grid::PaintedCell::NoData);  // the model filled nothing
    EXPECT_EQ(cells[1].kind, kiv::grid::PaintedCell::NoRender);
    EXPECT_EQ(cells[0].cell.left(), 32);
    EXPECT_EQ(cells[0].cell.top(), 18);
    // "数据为空" left something dark in the first cell.
    bool inked = false;
    for (int x = 33; x < 111 && !inked; ++x) {
        for (int y = 19; y < 39 && !inked; ++y) inked = image.pixelColor(x, y).lightness() < 128;
    }
    EXPECT_TRUE(inked);

    // Filled by the model, the cell is drawn by its render and keeps a snapshot.
    model.fillAnswer = kiv::RESULT_OK;
    {
        QPainter painter(&image);
        GridPaintArea at{0, 0, QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), 300, 200};
        kiv::grid::paintGridCells(grid, painter, at);
    }
    EXPECT_EQ(owner.painted.at(grid.rowAxis().topRow(1))[0].kind, kiv::grid::PaintedCell::Rendered);
    EXPECT_NE(grid.rowAxis().topRow(1)->snapshot(0), nullptr);
}

// A value the model reads in place goes to the render as "value", whatever the render answers
// to it, and the model's fill is not asked; without one the fill decides.
TEST_F(GridCellPaint, AValueReadInPlaceFillsTheRenderInsteadOfTheModel) {
    const kiv::data::Variant text(std::wstring(L"在位"));
    const kiv::data::Variant number(7);
    struct Case {
        const char* what;
        const kiv::data::Variant* inPlace;
        kiv::RESULT fillAnswer;
        kiv::grid::PaintedCell::Kind kind;
        int fills;
        std::wstring shown;
    } cases[] = {
        {"a text in place", &text, kiv::RESULT_NONE, kiv::grid::PaintedCell::Rendered, 0, L"在位"},
        {"a number the render shows as nothing", &number, kiv::RESULT_NONE,
         kiv::grid::PaintedCell::Rendered, 0, L""},
        {"none in place, a fill refused", nullptr, kiv::RESULT_NONE, kiv::grid::PaintedCell::NoData,
         1, L""},
        {"none in place, the model fills", nullptr, kiv::RESULT_OK,
         kiv::grid::PaintedCell::Rendered, 1, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gridtest::RecordTreeModel model;
        model.inPlace = c.inPlace;
        model.fillAnswer = c.fillAnswer;
        gridtest::TestGridOwner owner;
        auto* render =
            kiv::grid::ITextRender::cast(ownOneField(owner, model, "text", "kiv.grid.TextRender"));
        ASSERT_NE(render, nullptr);
        model.rows().push("r");
        Grid grid("g", &owner);
        grid.setSupportResize(false);
        grid.setSizeHints(300, 200, 0, 0, 0);
        grid.place({0, 0, 299, 199});
        QImage image(300, 200, QImage::Format_ARGB32);
        {
            QPainter painter(&image);
            GridPaintArea at{0, 0, QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), 300, 200};
            kiv::grid::paintGridCells(grid, painter, at);
        }
        ASSERT_EQ(owner.painted.size(), 1u);
        EXPECT_EQ(owner.painted.at(grid.rowAxis().topRow(0))[0].kind, c.kind);
        EXPECT_EQ(model.fills, c.fills);
        std::wstring shown = L"-";
        render->text(shown);
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(GridCellPaint, AnExpandableRenderLearnsTheRowsDepthAndStatus) {
    gridtest::RecordTreeModel model;
    gridtest::TestGridOwner owner;
    auto* render = kiv::grid::IExpandableRender::cast(
        ownOneField(owner, model, "name", "kiv.gridtest.ExpandableRender"));
    ASSERT_NE(render, nullptr);
    model.rows().push("parent").push("child");
    Grid grid("g", &owner);
    grid.setSizeHints(300, 200, 0, 0, 0);
    grid.place({0, 0, 299, 199});
    QImage image(300, 200, QImage::Format_ARGB32);
    const GridPaintArea at{0, 0, QRect(0, 0, 300, 200), QRect(0, 0, 300, 200), 300, 200};
    struct Case {
        const char* title;
        bool expand;
        int level;
        int status;
    } cases[] = {
        {"a closed parent", false, 0, 1},
        {"the open parent's child, the last row painted", true, 1, 2},
    };
    for (const Case& c : cases) {
        if (c.expand) {
            ASSERT_TRUE(grid.expandRow(grid.rowAxis().topRow(0)));
        }
        grid.relayout();
        {
            QPainter painter(&image);
            kiv::grid::paintGridCells(grid, painter, at);
        }
        int level = -1;
        int status = -1;
        render->getLevel(level);
        render->getExpandStatus(status);
        EXPECT_EQ(level, c.level) << c.title;
        EXPECT_EQ(status, c.status) << c.title;
    }
}

}  // namespace
