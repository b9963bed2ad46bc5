// The grid view's paint events over a record data model: after each change the window shows
// what a whole fresh paint of the view shows, a Down press paints only the rows it moves the
// selection between, and a grid or an animated cell painted straight into an image shows what the
// paint event shows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <functional>
#include <string>

#include "kiv.grid/engine/gridpainting.h"
#include "kiv.grid/gridcanvas.h"
#include "kiv.gui/input/irangecontrols.h"
#include "kiv/capi/kiv_c.h"
#include "kivtest/imagedifference.h"
#include "kivtest/runlaterhost.h"
#include "viewtesting.h"

using kiv::RESULT_OK;

namespace {

// Notes the region of every paint event of the widget it watches.
class PaintedRegions : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// The view's helpers; each test shows its own layout.
class PaintedView : public gridtest::ViewTest {
protected:
    void settle() {
        for (int i = 0; i < 3; ++i) {
            kiv_runlater_run();
            QApplication::processEvents();
        }
    }
    // What the window holds now, partial paints and all.
    QImage shown() const {
        return widget->screen()
            ->grabWindow(widget->winId())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }
    // The whole view painted afresh over the window's background.
    QImage fresh() const {
        QImage out(widget->size(), QImage::Format_RGB32);
        out.fill(widget->palette().window().color());
        QPainter painter(&out);
        painter.drawImage(0, 0, widget->grab().toImage());
        return out;
    }
    // The view shown at 300 x 300, its rows scrolled to `scroll`.
    void showScrolledTo(int scroll) {
        showAt(300, 300);
        settle();
        if (scroll == 0) return;
        ASSERT_NE(verticalBar(), nullptr);
        verticalBar()->setValue(scroll);
        settle();
    }
    kiv::gui::IScrollBar* verticalBar() {
        return kiv::gui::IScrollBar::cast(grid()->scrollBars().vertical());
    }
    QRect rowRect(int i) { return rowRect(grid(), i); }
    QRect rowRect(kiv::grid::Grid* of, int i) {
        kiv::grid::GridHit hit;
        of->locateCell(0, 0, of->rowAxis().topRow(i), "name", hit);
        return QRect(QPoint(hit.rowRect.left, hit.rowRect.top),
                     QPoint(hit.rowRect.right, hit.rowRect.bottom));
    }
    kiv::grid::Grid* gridNamed(const std::string& id) {
        kiv::IComponent* component = nullptr;
        if (viewModel->findGrid(id, component) != RESULT_OK) return nullptr;
        return reinterpret_cast<kiv::grid::Grid*>(component->owner());
    }
    void key(int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
    void hover(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    void click(QPoint at) {
        hover(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    kivtest::RunLaterHost host;
};

class ViewPaint : public PaintedView {
protected:
    // 20 rows of "name" in a 300 x 400 grid, the widget a window of that size.
    void SetUp() override {
        PaintedView::SetUp();
        showRows(20, 300, 400);
        showAt(300, 400);
        settle();
        ASSERT_NE(verticalBar(), nullptr);
    }
};

TEST_F(ViewPaint, EachChangeShowsWhatAFreshPaintShows) {
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"the pointer over a row", [&] { hover(rowRect(6).center()); }},
        {"the pointer over another row", [&] { hover(rowRect(8).center()); }},
        {"the pointer gone",
         [&] {
             QEvent leave(QEvent::Leave);
             QApplication::sendEvent(widget, &leave);
         }},
        {"a row selected", [&] { click(rowRect(2).center()); }},
        {"the selection moved down", [&] { key(Qt::Key_Down); }},
        {"the selection moved up", [&] { key(Qt::Key_Up); }},
        {"the rows scrolled by a line", [&] { verticalBar()->setValue(22); }},
        {"a row's text changed", [&] { setText(4, "a longer text than before"); }},
        {"the rows scrolled back", [&] { verticalBar()->setValue(0); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const QImage before = shown();
        step.change();
        settle();
        const QImage after = shown();
        EXPECT_NE(kivtest::imageDifference(after, before), "");
        EXPECT_EQ(kivtest::imageDifference(after, fresh()), "");
    }
}

TEST_F(ViewPaint, ADownPressPaintsTheTwoRowsItChanges) {
    click(rowRect(2).center());
    settle();
    PaintedRegions regions;
    widget->installEventFilter(&regions);
    key(Qt::Key_Down);
    settle();
    widget->removeEventFilter(&regions);
    ASSERT_EQ(core().current().row, grid()->rowAxis().topRow(3));
    EXPECT_TRUE(regions.painted.contains(rowRect(2)));
    EXPECT_TRUE(regions.painted.contains(rowRect(3)));
    EXPECT_FALSE(regions.painted.intersects(rowRect(0)));
    EXPECT_FALSE(regions.painted.intersects(rowRect(5)));
}

// A render registers its animated cell while it draws; a paint of other rows keeps it.
TEST_F(ViewPaint, APartialPaintKeepsTheAnimatedCellsOfRowsItDidNotPaint) {
    kiv::grid::RowItem* far = grid()->rowAxis().topRow(15);
    grid()->registerAnimatedCell("spin", far, "name");
    hover(rowRect(2).center());
    settle();
    const auto& cells = grid()->animatedCells();
    auto it = cells.find("spin");
    EXPECT_TRUE(it != cells.end() && it->second.count(far) == 1);
}

// The pointer leaves a highlighted row for a point beside the grid: the highlight goes.
TEST_F(PaintedView, ThePointerLeavingARowForNoGridTakesTheHighlight) {
    showRows(20, 200, 300);
    showAt(300, 300);
    settle();
    hover(rowRect(3).center());
    settle();
    ASSERT_TRUE(core().hover().rowHit);
    const QImage highlighted = shown();
    hover(QPoint(250, rowRect(3).center().y()));
    settle();
    EXPECT_NE(kivtest::imageDifference(shown(), highlighted), "");
    EXPECT_EQ(kivtest::imageDifference(shown(), fresh()), "");
}

// Grids "g" and "h" side by side, the pointer over a row of "h"; "g" scrolls, which clears
// the hover of the layout: the highlight leaves "h" too.
TEST_F(PaintedView, AScrollOfOneGridTakesTheHighlightOfAnother) {
    show([&](kiv::data::Record& definition) {
        fillDefinition(definition, 40, 200, 300, "kiv.grid.FixedLayout");
        pushRows(definition.get("grids").push("h"), 10, "other ");
        placeGrid(definition.get("layout"), "h", 220, 200, 300);
    });
    ASSERT_NE(gridNamed("h"), nullptr);
    showAt(450, 300);
    settle();
    hover(rowRect(gridNamed("h"), 3).center());
    settle();
    ASSERT_TRUE(core().hover().rowHit);
    ASSERT_NE(verticalBar(), nullptr);
    verticalBar()->setValue(22);
    settle();
    EXPECT_EQ(core().hover().grid, nullptr);
    EXPECT_EQ(kivtest::imageDifference(shown(), fresh()), "");
}

// With an editor open and nothing changing, the view does not paint again and again.
TEST_F(ViewPaint, AnOpenEditorLeavesAnIdleViewUnpainted) {
    bool editable = false;
    ASSERT_EQ(core().beginEdit(*grid(), *grid()->rowAxis().topRow(1), "name", editable), RESULT_OK);
    settle();
    PaintedRegions regions;
    widget->installEventFilter(&regions);
    for (int i = 0; i < 20; ++i) settle();
    widget->removeEventFilter(&regions);
    EXPECT_TRUE(regions.painted.isEmpty());
    EXPECT_NE(core().currentEditor(), nullptr);
}

// Hover, selection and scroll over grids with locked rows or columns, opaque or transparent.
TEST_F(PaintedView, EachChangeOverLockedOrTransparentGridsShowsWhatAFreshPaintShows) {
    struct Variant {
        const char* name;
        unsigned int background;
        int horiLock;
        int vertLock;
    };
    const Variant variants[] = {
        {"transparent", 0x00FFFFFFu, 0, 0},
        {"two locked, h", 0xFFFFFFFFu, 2, 0},
        {"two locked, v", 0xFFFFFFFFu, 0, 2},
        {"transparent locked", 0x00FFFFFFu, 2, 2},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, 40, 300, 300, "kiv.grid.FixedLayout");
            definition.get("layout")
                .get("g")
                .setValueByName("bkcolor", v.background)
                .setValueByName("horilock", v.horiLock)
                .setValueByName("vertlock", v.vertLock);
        });
        showAt(300, 300);
        settle();
        ASSERT_NE(verticalBar(), nullptr);
        const std::function<void()> steps[] = {
            [&] { hover(rowRect(0).center()); },
            [&] { hover(rowRect(1).center()); },
            [&] { verticalBar()->setValue(45); },
            [&] { hover(QPoint(100, 30)); },
            [&] { click(QPoint(100, 120)); },
            [&] { key(Qt::Key_Up); },
            [&] { key(Qt::Key_Up); },
            [&] { verticalBar()->setValue(0); },
        };
        int n = 0;
        for (const auto& step : steps) {
            SCOPED_TRACE(n++);
            step();
            settle();
            EXPECT_EQ(kivtest::imageDifference(shown(), fresh()), "");
        }
        delete widget;
        widget = nullptr;
    }
}

// A grid painted into an image at the view's canvas (its scroll position and viewport) shows
// what the view's paint event shows for the same data. No grid view of the suite hands out an
// image, so the view's own canvas is given one here, of the widget's size.
TEST_F(PaintedView, AGridPaintedIntoAnImageShowsWhatThePaintEventShows) {
    struct Case {
        const char* name;
        unsigned int background;
        int horiLock;
        int vertLock;
        int rows;
        int scroll;
    };
    const Case cases[] = {
        {"opaque", 0xFFFFFFFFu, 0, 0, 5, 0},
        {"transparent", 0x00FFFFFFu, 0, 0, 5, 0},
        {"scrolled", 0xFFFFFFFFu, 0, 0, 40, 45},
        {"locked and scrolled", 0xFFFFFFFFu, 2, 2, 40, 45},
        {"transparent, locked and scrolled", 0x00FFFFFFu, 2, 2, 40, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, c.rows, 280, 260, "kiv.grid.FixedLayout");
            definition.get("layout")
                .get("g")
                .setValueByName("x", 10)
                .setValueByName("y", 20)
                .setValueByName("bkcolor", c.background)
                .setValueByName("horilock", c.horiLock)
                .setValueByName("vertlock", c.vertLock);
        });
        showScrolledTo(c.scroll);
        ASSERT_FALSE(HasFatalFailure());
        QImage painted = fresh();
        kiv::grid::GridCanvas canvas;
        ASSERT_EQ(view->canvas(0, 0, -1, -1, false, canvas), RESULT_OK);
        QImage image(widget->size(), QImage::Format_RGB32);
        image.fill(widget->palette().window().color());
        canvas.image = &image;
        ASSERT_TRUE(kiv::grid::directPaint(*grid(), canvas));
        // The grid's bars are child widgets: the grab holds them, a paint into an image does
        // not. Both are blanked there.
        for (QImage* one : {&painted, &image}) {
            QPainter painter(one);
            for (QWidget* child :
                 widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (child->isVisible()) painter.fillRect(child->geometry(), Qt::magenta);
        }
        EXPECT_EQ(kivtest::imageDifference(image, painted), "");
        delete widget;
        widget = nullptr;
    }
}

// An animated cell redrawn into an image at the view's canvas (the tick's path for a view that
// hands out an image) shows what the view's paint event shows there, over plain and locked rows
// scrolled or not.
TEST_F(PaintedView, AnAnimatedCellRedrawnIntoAnImageShowsWhatThePaintEventShows) {
    struct Case {
        const char* name;
        int vertLock;
        int scroll;
        int row;
    };
    const Case cases[] = {
        {"a row", 0, 0, 3},
        {"a row scrolled to", 0, 45, 6},
        {"a locked row over scrolled rows", 2, 45, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show([&](kiv::data::Record& definition) {
            fillDefinition(definition, 40, 280, 260, "kiv.grid.FixedLayout");
            definition.get("layout").get("g").setValueByName("vertlock", c.vertLock);
        });
        showScrolledTo(c.scroll);
        ASSERT_FALSE(HasFatalFailure());
        kiv::grid::RowItem* row = grid()->rowAxis().topRow(c.row);
        kiv::grid::GridCanvas canvas;
        ASSERT_EQ(view->canvas(0, 0, -1, -1, false, canvas), RESULT_OK);
        kiv::grid::GridHit hit;
        ASSERT_TRUE(grid()->locateCell(canvas.scrollX, canvas.scrollY, row, "name", hit));
        const QRect cell(QPoint(hit.visibleRect.left, hit.visibleRect.top),
                         QPoint(hit.visibleRect.right, hit.visibleRect.bottom));
        ASSERT_FALSE(cell.isEmpty());
        const QImage painted = fresh();
        // The cell blanked, then redrawn alone.
        QImage image = painted;
        QPainter(&image).fillRect(cell, Qt::magenta);
        canvas.image = &image;
        ASSERT_TRUE(kiv::grid::paintAnimatedCells(*grid(), canvas, {{row, {"name"}}}));
        EXPECT_EQ(kivtest::imageDifference(image, painted), "");
        delete widget;
        widget = nullptr;
    }
}

}  // namespace
