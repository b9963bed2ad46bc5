// The grid render: bound to the view-model core of the grid it is first begun on, its nested
// grid registered there; the id from a text value; a fixed minimum width; and a view model that
// goes before the render.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <string>

#include "kiv.grid/igridrender.h"
#include "kiv.grid/ilayoutitem.h"
#include "kiv/capi/kiv_c.h"
#include "kiv/component/componentinfo.h"
#include "kivtest/runlaterhost.h"
#include "viewtesting.h"

namespace {

using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Variant;
using kiv::grid::Grid;
using kiv::grid::IGridRender;

// Each case makes a render, begins it on a cell of an outer grid and draws it into an off-screen
// image, then reads the nested grid through the address that owner() gives. The order is begin
// first, then the optional setValue that picks the nested grid's id, then draw; a draw before the
// render is bound answers RESULT_NONE. Binding is checked from the other side too, by looking for
// the nested grid among the grids of the view model's core.
class GridRender : public gridtest::ViewTest {
protected:
    IGridRender* render() {
        auto* made = IGridRender::cast(make("kiv.grid.GridRender"));
        EXPECT_NE(made, nullptr);
        return made;
    }
    // The address comes back from owner() as an integer, so it goes through uintptr_t on its way
    // to a pointer. It reaches engine state such as x, width and id, and must not be used once the
    // render is gone.
    static Grid* nested(IGridRender* render) {
        return reinterpret_cast<Grid*>(static_cast<uintptr_t>(render->owner()));
    }
    // Compares the grid's address and not its id, so the answer stays right after setValue has
    // given the nested grid another id.
    bool registered(const Grid* grid) {
        const auto& grids = core().grids();
        return std::any_of(grids.begin(), grids.end(),
                           [grid](const auto& entry) { return entry.second == grid; });
    }
    // Puts the cell at 10,20 in a view as large as the image and leaves the clip and the shown
    // part at their defaults. Image, painter and context end with the call, so nothing may hold on
    // to them after draw returns.
    static kiv::RESULT drawInto(IGridRender* render, int width, int height) {
        QImage image(400, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        kiv::grid::DrawContext context;
        context.painter = &painter;
        context.x = 10;
        context.y = 20;
        context.width = width;
        context.height = height;
        context.viewWidth = 400;
        context.viewHeight = 300;
        return render->draw(&context);
    }
    kivtest::RunLaterHost host;
};

TEST_F(GridRender, TheFirstGridItIsBegunOnBindsItToThatCore) {
    showRows(2, 300, 200);
    IGridRender* grid = render();
    EXPECT_EQ(drawInto(grid, 100, 50), RESULT_NONE);  // unbound
    kiv::IComponent* notAGrid = make("kiv.gridtest.Probe");
    // A component that is no grid is refused and leaves nothing behind: the begin on a real grid
    // just after it still binds.
    EXPECT_EQ(grid->beginRender(notAGrid, 1, "name", nullptr, nullptr), RESULT_NONE);
    kiv::IComponent* outer = this->grid()->component();
    EXPECT_EQ(grid->beginRender(outer, 1, "name", nullptr, nullptr), RESULT_OK);
    EXPECT_TRUE(registered(nested(grid)));
    // A bound render can be begun again with another number, without being unbound first.
    EXPECT_EQ(grid->beginRender(outer, 2, "name", nullptr, nullptr), RESULT_OK);
    EXPECT_EQ(drawInto(grid, 100, 50), RESULT_OK);
    // The nested grid's place is the one drawInto passed in the context: x 10 and width 100.
    EXPECT_EQ(nested(grid)->x(), 10);
    EXPECT_EQ(nested(grid)->width(), 100);
    EXPECT_EQ(grid->getPlug("grid"), grid->grid());
    int kind = -1;
    grid->renderType(kind);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(grid->isShared(), RESULT_NONE);
}

TEST_F(GridRender, ANarrowStringNamesTheNestedGridAndAnythingElseIsRefused) {
    showRows(1, 300, 200);
    IGridRender* grid = render();
    grid->beginRender(this->grid()->component(), 1, "name", nullptr, nullptr);
    // The type decides: a number and a wide string are both refused, and only the std::string
    // below is taken as an id.
    EXPECT_EQ(grid->setValue("", Variant(7)), RESULT_NONE);
    EXPECT_EQ(grid->setValue("", Variant(std::wstring(L"w"))), RESULT_NONE);
    EXPECT_EQ(grid->setValue("", Variant(std::string("inner"))), RESULT_OK);
    std::string id;
    grid->gridId(id);
    EXPECT_EQ(id, "inner");
    EXPECT_EQ(nested(grid)->id(), "inner");
    EXPECT_TRUE(registered(nested(grid)));
    kiv::IComponent* found = nullptr;
    // The new id has to lead back to the same component from the view model, so registering the
    // grid must follow the change of id.
    EXPECT_EQ(viewModel->findGrid("inner", found), RESULT_OK);
    EXPECT_EQ(found, grid->grid());
}

TEST_F(GridRender, AMinimumWidthOfMinusFiftyKeepsItFiftyWide) {
    showRows(1, 300, 200);
    IGridRender* grid = render();
    grid->beginRender(this->grid()->component(), 1, "name", nullptr, nullptr);
    auto* item = kiv::grid::ILayoutItem::cast(grid->grid());
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(item->setSizeHints(80, 40, -50, 0, 0), RESULT_OK);
    // The widths lie on both sides of 50, so the negative minimum acts as a fixed width: a cell of
    // 30 does not shrink the grid and one of 300 does not stretch it. The height still follows the
    // cell.
    for (int width : {200, 30, 300}) {
        ASSERT_EQ(drawInto(grid, width, 60), RESULT_OK);
        EXPECT_EQ(nested(grid)->width(), 50) << width;
        EXPECT_EQ(nested(grid)->height(), 60) << width;
    }
}

// A render nobody's cache holds, its view model released first.
TEST_F(GridRender, AViewModelThatGoesFirstLeavesItUnbound) {
    auto* model = kiv::grid::IRecordDataModel::cast(
        kiv::createComponent(std::string("kiv.grid.RecordDataModel"), nullptr));
    ASSERT_NE(model, nullptr);
    kiv::data::RecordRef handle;
    model->definition(handle);
    // The definition is filled before build, and the grid "g" can be found once build has
    // succeeded.
    fillDefinition(handle.record(), 1, 300, 200, "kiv.grid.FixedLayout");
    ASSERT_EQ(model->build(), RESULT_OK);
    auto* views = kiv::grid::IViewModel::cast(model->viewModel());
    kiv::IComponent* outer = nullptr;
    ASSERT_EQ(views->findGrid("g", outer), RESULT_OK);
    auto* grid =
        IGridRender::cast(kiv::createComponent(std::string("kiv.grid.GridRender"), nullptr));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->beginRender(outer, 1, "name", nullptr, nullptr), RESULT_OK);
    // From here on views and outer must not be touched. The render outlives them, and its draw has
    // to notice that the core is gone and answer as it did before it was bound.
    model->release();
    EXPECT_EQ(drawInto(grid, 100, 50), RESULT_NONE);
    grid->release();
}

// A nested grid of 40 rows in a 150 x 200 cell at 10,20 of which only the top 50 pixels show:
// its bars stay inside them, whether the host names that part or only clips to it, and a
// paint of a sliver of the cell leaves them whole.
TEST_F(GridRender, ANestedGridsBarsStayInsideTheVisiblePartOfItsCell) {
    struct Case {
        const char* name;
        QRect clip;
        // An empty QRect puts zeros into the four shown fields of the context, which is how a host
        // that names no visible part looks to the render.
        QRect shown;
    };
    const QRect top(10, 20, 150, 50);
    const Case cases[] = {
        {"the clip only", top, QRect()},
        {"a sliver painted, the part shown named", QRect(10, 20, 150, 10), top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, 1, 300, 200, "kiv.grid.FixedLayout");
            pushRows(definition.get("grids").push("inner"), 40, "inner ");
        });
        showAt(400, 300);
        IGridRender* grid = render();
        ASSERT_EQ(grid->beginRender(this->grid()->component(), 1, "name", nullptr, nullptr),
                  RESULT_OK);
        ASSERT_EQ(grid->setValue("", Variant(std::string("inner"))), RESULT_OK);
        QImage image(400, 300, QImage::Format_ARGB32);
        QPainter painter(&image);
        kiv::grid::DrawContext context;
        context.painter = &painter;
        context.device = &image;
        context.x = 10;
        context.y = 20;
        context.width = 150;
        context.height = 200;
        context.clipX = c.clip.x();
        context.clipY = c.clip.y();
        context.clipWidth = c.clip.width();
        context.clipHeight = c.clip.height();
        context.shownX = c.shown.x();
        context.shownY = c.shown.y();
        context.shownWidth = c.shown.width();
        context.shownHeight = c.shown.height();
        context.viewWidth = 400;
        context.viewHeight = 300;
        // The first draw makes the bars, the second places them.
        for (int i = 0; i < 2; ++i) {
            ASSERT_EQ(grid->draw(&context), RESULT_OK);
            kiv_runlater_run();
            QApplication::processEvents();
        }
        const QScrollBar* vertical = nullptr;
        for (const QScrollBar* bar : widget->findChildren<QScrollBar*>()) {
            if (bar->isHidden()) continue;
            // A mask is in the bar's own coordinates, so it is moved by the bar's position before
            // it is compared. An empty mask means the bar is not cut, and its whole geometry
            // counts.
            const QRect seen = bar->mask().isEmpty()
                                   ? bar->geometry()
                                   : bar->mask().boundingRect().translated(bar->pos());
            // One pixel more is allowed at the foot. QRect::bottom() is the last row inside, 20 +
            // 50 - 1 = 69, so a bar may reach down to 70.
            EXPECT_TRUE(top.adjusted(0, 0, 0, 1).contains(seen))
                << seen.x() << "," << seen.y() << " " << seen.width() << "x" << seen.height();
            if (bar->orientation() == Qt::Vertical) vertical = bar;
        }
        ASSERT_NE(vertical, nullptr);
        // Below the nested grid's 20-pixel header, to the foot of the part shown.
        EXPECT_EQ(vertical->mask().boundingRect().translated(vertical->pos()).bottom(),
                  top.bottom() + 1);
        painter.end();
        // The next case shows a view of its own, so this one is deleted here and the pointer
        // cleared, leaving the fixture no dangling address.
        delete widget;
        widget = nullptr;
    }
}

}  // namespace
