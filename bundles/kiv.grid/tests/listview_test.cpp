// The list view: columns from the list template, the list's and the thumbnails' layout with
// their scroll bars, hover, presses, the wheel, the header module (made only from a module
// class), stale thumbnails, and the component's plugs and widget operations.

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "coredoubles.h"
#include "gridtesting.h"
#include "kiv.grid/engine/templateregistry.h"
#include "kiv.grid/ilistview.h"
#include "kiv.grid/listview/uilistview.h"
#include "kiv/runtime/logcomponent.h"
#include "kivtest/loglistener.h"

namespace {

using kiv::IComponent;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::grid::IListView;
using kiv::grid::UiListView;

// The mode under which the model's items show as list rows; the tests pass 1 for thumbnails.
constexpr int kListMode = 2;
// Passed as the mode where a test wants the view's behaviour without a choice of list or
// thumbnails; thumbnails are what then shows.
constexpr int kUntouched = -1;

class ListView : public gridtest::GridTest {
protected:
    // Listening starts in the constructor, before SetUp makes the view, so messages from its
    // creation are caught too.
    ListView() : log(kiv::Log::instance()) { log.connectAll(); }

    void SetUp() override {
        GridTest::SetUp();
        view = IListView::cast(make("kiv.grid.ListView"));
        ASSERT_NE(view, nullptr);
        // The component's owner pointer is the widget itself. The tests use view for the
        // component's interface and ui for geometry, events and the controllers.
        ui = reinterpret_cast<UiListView*>(view->owner());
        ASSERT_NE(ui, nullptr);
        model = make("kiv.gridtest.ListModel");
        ASSERT_NE(model, nullptr);
        // Registered before the template is filled, because each field below looks this cell type
        // up.
        registry.addCellType({"text", "string", L"", L"", L"", L""});
        columns = &registry.recordTemplate("list");
        for (const char* field : {"title", "size", "date"}) {
            // The count before the field is added serves as its column: title gets 0, size 1 and
            // date 2.
            const int column = columns->fieldCount();
            columns->setField(field, column, 0, 1, 1, registry.cellType("text"), "", false);
        }
        columns->update();
    }
    // Plugs the model with that many items in that mode, the widget at that size.
    void show(int count, int mode, int width, int height, const std::string& header = "") {
        // Count, mode, header and template are set before the model is plugged in, so the view
        // finds them complete when it first reads the model.
        gridtest::callWith(model, "configure", count, mode, header);
        IComponent* listTemplate = columns->component();
        kivtest::call(model, "useTemplate", listTemplate);
        ASSERT_TRUE(view->installPlugToSlot("dataModel", model));
        ui->resize(width, height);
        // Qt holds back the resize event of a widget that is not shown yet, so the layout at the
        // new size is asked for directly.
        ui->relayout();
    }
    // Reading takes the entries out of the model: a second call gives only what happened since the
    // first. Tests use a bare call to drop what the setup left behind.
    std::vector<std::string> journal() {
        std::vector<std::string> out;
        kivtest::call(model, "journal", out);
        return out;
    }
    // Unlike the journal this is not emptied by reading; it gives the added lines of the listview
    // channel since the fixture was built.
    std::vector<std::wstring> listviewLog() {
        std::vector<std::wstring> lines;
        for (const auto& event : log.events) {
            if (event.kind == "add" && event.channel == L"listview") lines.push_back(event.text);
        }
        return lines;
    }
    // Sent straight to the list widget and handled before the call returns. Qt does not look for a
    // child under the point, so the position is in the list widget's own coordinates.
    void press(QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(ui, &event);
    }

    kivtest::LogListener log;
    kiv::grid::TemplateRegistry registry;
    kiv::grid::RecordTemplateData* columns = nullptr;
    IListView* view = nullptr;
    UiListView* ui = nullptr;
    IComponent* model = nullptr;
};

TEST_F(ListView, FieldsWithoutSizesGetTheListDefaultsAndTheTemplateStaysAsItWas) {
    show(3, kListMode, 400, 300);
    const kiv::grid::ListController& list = ui->list();
    EXPECT_EQ(list.columnWidths(),
              (std::map<std::string, int>{{"date", 120}, {"size", 120}, {"title", 500}}));
    EXPECT_EQ(list.rowSize(), QSize(790, 28));
    // The text lies 3 below the row's top and is 22 high, which leaves 3 of the row's 28 beneath
    // it. It runs from 37 to 510, the left part of the column being kept for the item's image.
    EXPECT_EQ(ui->list().textCell(0, "title"), QRect(37, 3, 473, 22));
    ASSERT_TRUE(view->setDataModel(model));
    // The default widths live in the list controller; none were written into the template.
    EXPECT_EQ(columns->sizeCount(), 0);
    // Sizes of its own win.
    columns->addSize(300);
    // Setting the same model again makes the list read the template anew. The one size added
    // belongs to the first field, title, and replaces its default of 500.
    ASSERT_TRUE(view->setDataModel(model));
    EXPECT_EQ(ui->list().columnWidths().at("title"), 300);
    EXPECT_EQ(columns->sizeCount(), 1);
}

TEST_F(ListView, ThirtyRowsInFourHundredByThreeHundredShowBothBars) {
    // Thirty rows of 28 make 840, more than the height of 300, and a row of 790 is wider than 400,
    // so both directions need a bar.
    show(30, kListMode, 400, 300);
    QScrollBar* vertical = ui->list().verticalBar();
    ASSERT_NE(vertical, nullptr);
    EXPECT_EQ(vertical->maximum(), 562);
    EXPECT_EQ(vertical->pageStep(), 274);
    EXPECT_NE(ui->list().horizontalBar(), nullptr);
    EXPECT_EQ(ui->list().first(), 0);
    // Switching to thumbnails removes the list's bars.
    gridtest::callWith(model, "configure", 30, 1, std::string());
    // Configuring a model that is already plugged in reaches the view at once, with no new plug or
    // relayout by the test.
    EXPECT_EQ(ui->currentController(), &ui->thumbnails());
    EXPECT_EQ(ui->list().verticalBar(), nullptr);
    EXPECT_EQ(ui->list().horizontalBar(), nullptr);
}

TEST_F(ListView, AnUntouchedModeShowsTenThumbnailsInThreeColumnsWithoutBar) {
    // With 150 to a pitch, three columns take 450 of the 470. Ten items then fill four rows, which
    // fit in the height of 600.
    show(10, kUntouched, 470, 600);
    EXPECT_EQ(ui->currentController(), &ui->thumbnails());
    EXPECT_EQ(ui->thumbnails().columns(), 3);
    EXPECT_EQ(ui->thumbnails().verticalBar(), nullptr);
    EXPECT_EQ(ui->thumbnails().first(), 0);
    EXPECT_EQ(ui->thumbnails().last(), 9);
}

TEST_F(ListView, AWidgetNarrowerThanOnePitchShowsNoThumbnail) {
    show(10, 1, 140, 600);
    // A last index below 0 stands for an empty range of visible items.
    EXPECT_LT(ui->thumbnails().last(), 0);
    EXPECT_EQ(ui->thumbnails().verticalBar(), nullptr);
    journal();
    // Grabbing forces a paint; the empty journal then shows that painting asked the model for no
    // item.
    ui->grab();
    EXPECT_TRUE(journal().empty());
    press(QPoint(70, 70));
    EXPECT_EQ(listviewLog(), std::vector<std::wstring>{L"No item is selected"});
}

// Each thumbnail's frame is the outline drawRect gives it: every pixel of its edges blended
// once over the background, corners too, the pixels beside it untouched, in rows cut by the
// widget's top and bottom edges as in rows it shows whole; the header's line is the one
// drawLine gives.
TEST_F(ListView, ThumbnailFramesAndTheHeaderLineAreWhatDrawRectAndDrawLineDraw) {
    show(30, 1, 480, 400);
    const kiv::grid::ThumbnailController& thumbnails = ui->thumbnails();
    ASSERT_EQ(thumbnails.columns(), 3);
    ASSERT_NE(thumbnails.verticalBar(), nullptr);
    const QColor background(240, 240, 240);
    // The expected colours are taken from Qt's own drawing on a small image of the same format as
    // the rendered one, so the blending rounds alike in both.
    QImage oracle(4, 4, QImage::Format_ARGB32_Premultiplied);
    oracle.fill(background);
    {
        QPainter painter(&oracle);
        painter.setPen(QColor(0, 0, 0, 50));
        // With a pen one pixel wide, a rectangle of 2 by 2 outlines 3 by 3 pixels. The pixel at
        // 0,0 is therefore a corner, where an edge blended twice would come out darker.
        painter.drawRect(0, 0, 2, 2);
    }
    const QRgb framed = oracle.pixel(0, 0);
    // If the frame's colour were the same as the background, the comparisons below would pass
    // whatever was drawn.
    ASSERT_NE(framed, background.rgb());
    // The frame has tinted the pixel that is read next, so the background is laid again before the
    // line is drawn.
    oracle.fill(background);
    {
        QPainter painter(&oracle);
        painter.setPen(QColor(0, 0, 0, 20));
        painter.drawLine(0, 0, 4, 0);
    }
    const QRgb headerLine = oracle.pixel(0, 0);
    const int side = kiv::grid::ThumbnailController::kCellSide;
    const int height = kiv::grid::ThumbnailController::kImageHeight;
    const QSize pitch = thumbnails.pitch();
    // Scrolled so that the first row shows only its bottom edge, its lower part, or whole.
    for (int scroll : {0, 37, 120, 140, 300}) {
        thumbnails.verticalBar()->setValue(scroll);
        QImage image(ui->size(), QImage::Format_ARGB32_Premultiplied);
        ui->render(&image);
        int checked = 0;
        for (int i = thumbnails.first(); i <= thumbnails.last(); ++i) {
            // The item's column and row follow from the three columns asserted above: item 4 is in
            // column 1 of row 1, each pitch adding to a margin of 10.
            const int x = (i % 3) * pitch.width() + 10;
            const int y = (i / 3) * pitch.height() + 10 - scroll;
            // Compares one pixel, leaving out those where something else is drawn over the frame
            // or which lie outside the image.
            auto expectAt = [&](int px, int py, QRgb expected) {
                // The header's line lies over the top row.
                if (py < 1 || py >= image.height()) return;
                // An even item's image covers its top left corner.
                if (i % 2 == 0 && px < x + 8 && py < y + 8) return;
                ++checked;
                EXPECT_EQ(image.pixel(px, py), expected)
                    << "item " << i << " at " << px << "," << py << ", scrolled " << scroll;
            };
            // The end is included because an outline reaches one pixel beyond its width: a side of
            // n covers n + 1 pixels.
            for (int px = x; px <= x + side; ++px) {
                expectAt(px, y, framed);
                expectAt(px, y + height, framed);
                expectAt(px, y - 1, background.rgb());
                expectAt(px, y + height + 1, background.rgb());
            }
            // Starts below the top edge and stops above the bottom one, as the corners were
            // compared in the loop before.
            for (int py = y + 1; py < y + height; ++py) {
                expectAt(x, py, framed);
                expectAt(x + side, py, framed);
                expectAt(x - 1, py, background.rgb());
                expectAt(x + side + 1, py, background.rgb());
                // The pixel just inside the right edge must be plain background, which shows that
                // the edge is one pixel thick.
                expectAt(x + side - 1, py, background.rgb());
            }
        }
        // Guards against a scroll position at which every comparison was skipped and the test
        // passed on nothing.
        EXPECT_GT(checked, 0) << scroll;
        // The header's line across the top, over the background at the top of the list.
        if (scroll == 0) {
            // The last 16 pixels are left out, where the vertical bar stands at the right.
            for (int px = 0; px < image.width() - 16; ++px)
                EXPECT_EQ(image.pixel(px, 0), headerLine) << px;
        }
    }
}

TEST_F(ListView, APressReportsTheItemUnderThePointer) {
    show(10, 1, 470, 600);
    // The first point is 5 inside the frame of column 1 in row 0, item 1. The second falls in the
    // margin of 10 before the first frame. The third is in column 1 of row 1, so 1 * 3 + 1 = 4.
    press(QPoint(150 + 10 + 5, 10 + 5));
    press(QPoint(5, 5));
    press(QPoint(150 + 20, 150 + 20));
    std::vector<std::string> presses;
    for (const std::string& line : journal()) {
        // Keeps the lines that begin with press; the journal also holds other requests the view
        // made of the model.
        if (line.rfind("press", 0) == 0) presses.push_back(line);
    }
    EXPECT_EQ(presses, (std::vector<std::string>{"press 1", "press 4"}));
    // The log has a line for the miss as well, while the model hears only of the two hits.
    EXPECT_EQ(listviewLog(), (std::vector<std::wstring>{L"Item 1 is prssed", L"No item is selected",
                                                        L"Item 4 is prssed"}));
}

TEST_F(ListView, TheHoverRepaintsOncePerRowChange) {
    show(10, kListMode, 400, 300);
    ui->show();
    // Lets the first paint of the shown window pass before the counter is installed, so it is not
    // counted.
    QApplication::processEvents();
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            // Passes the event on, so the widget still paints while being counted.
            return false;
        }
    } counter;
    ui->installEventFilter(&counter);
    auto moveTo = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ui, &event);
        // A repaint asked for with update() is only posted; it has to be run here for the count to
        // be right when the lambda returns.
        QApplication::processEvents();
    };
    moveTo(QPoint(50, 10));
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(ui->list().hover(), 0);
    // Rows are 28 high, so y 10 and y 20 are both in row 0 and the second move paints nothing. At
    // y 40 the pointer is in row 1, since 40 / 28 gives 1.
    moveTo(QPoint(80, 20));
    EXPECT_EQ(counter.paints, 1);
    moveTo(QPoint(80, 40));
    EXPECT_EQ(counter.paints, 2);
    EXPECT_EQ(ui->list().hover(), 1);
    EXPECT_EQ(ui->cursor().shape(), Qt::PointingHandCursor);
    ui->removeEventFilter(&counter);
}

TEST_F(ListView, AnItemWithoutImageShowsNoneOfTheItemBefore) {
    show(4, kListMode, 400, 300);
    journal();
    const QImage image = ui->grab().toImage();
    // Counts clearly red pixels in the 22 by 22 square where a row's image goes. The thresholds
    // leave room for small differences in colour from scaling or blending.
    auto redIn = [&](int top) {
        int red = 0;
        for (int y = top; y < top + 22; ++y) {
            for (int x = 10; x < 32; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
            }
        }
        return red;
    };
    EXPECT_GT(redIn(3), 0);
    // Row 1 has no image and lies between two that do, so an image carried over from row 0 would
    // show up here.
    EXPECT_EQ(redIn(28 + 3), 0);
    EXPECT_GT(redIn(56 + 3), 0);
    // Only the visible items were asked for, each field once.
    const std::vector<std::string> asked = journal();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "title 0"), 1);
    // The title column of 500 already exceeds the widget's 400, so date lies beyond the right
    // edge; it is asked for all the same, once for the row.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "date 3"), 1);
}

TEST_F(ListView, AWheelTurnAtTheEndDoesNothing) {
    show(30, 1, 470, 600);
    QScrollBar* bar = ui->thumbnails().verticalBar();
    ASSERT_NE(bar, nullptr);
    bar->setValue(bar->maximum());
    // The view's scroll position follows the bar, so setting the bar is enough to reach the end.
    ASSERT_EQ(ui->scrollY(), bar->maximum());
    auto turn = [&](int delta) {
        QWheelEvent event(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(ui, &event);
        QApplication::processEvents();
    };
    // A negative turn scrolls down, and 120 is one notch of a usual wheel. At the maximum there is
    // nowhere left to go, so the value stays.
    turn(-120);
    EXPECT_EQ(bar->value(), bar->maximum());
    turn(120);
    EXPECT_LT(bar->value(), bar->maximum());
    EXPECT_EQ(ui->scrollY(), bar->value());
    // Relayout goes back to the top.
    EXPECT_EQ(kivtest::call(view, "relayout"), RESULT_OK);
    EXPECT_EQ(ui->scrollY(), 0);
    EXPECT_EQ(ui->thumbnails().first(), 0);
}

TEST_F(ListView, AHeaderModulePushesTheRowsDownByItsDesignHeight) {
    show(10, kListMode, 400, 300, "kiv.gridtest.HeaderModule");
    EXPECT_EQ(ui->headerHeight(), 60);
    // The rows start below the header, so the title's usual offset of 3 is counted from 60.
    EXPECT_EQ(ui->list().textCell(0, "title").top(), 60 + 3);
    std::vector<std::string> calls = journal();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "headerCreated"), calls.end());
    // A click in the header band reaches the header's widget, not the list.
    QWidget* atHeader = ui->childAt(30, 30);
    ASSERT_NE(atHeader, nullptr);
    EXPECT_NE(atHeader, ui);
    int index = -1;
    bool changed = false;
    // At y 50 the point is still within the header's 60 and no row is hit. At y 70 it is 10 into
    // the rows, which is row 0.
    EXPECT_FALSE(ui->list().hitTest(QPoint(30, 50), index, changed));
    EXPECT_TRUE(ui->list().hitTest(QPoint(30, 70), index, changed));
    EXPECT_EQ(index, 0);
    ASSERT_TRUE(view->removeDataModel());
    EXPECT_EQ(ui->headerHeight(), 0);
    calls = journal();
    // The journal was emptied above, so this exact match shows that taking the model away releases
    // the header and reports nothing else to the model.
    EXPECT_EQ(calls, std::vector<std::string>{"headerReleased"});
}

TEST_F(ListView, AHeaderIdThatIsNoModuleClassIsRefusedUnmade) {
    // Made before the view sees the id, because the live count of the class is asked through this
    // instance; a header made from the id and kept would raise it to 2.
    IComponent* probe = make("kiv.gridtest.Probe");
    show(10, kListMode, 400, 300, "kiv.gridtest.Probe");
    EXPECT_EQ(ui->headerHeight(), 0);
    int live = 0;
    kivtest::call(probe, "liveCount", live);
    EXPECT_EQ(live, 1);  // only the test's own
    const std::vector<std::wstring> lines = listviewLog();
    // The refusal is logged once, although show() both plugs the model and lays out again; the
    // line names the refused id.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L"kiv.gridtest.Probe"), std::wstring::npos);
    const std::vector<std::string> calls = journal();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "headerCreated"), calls.end());
}

TEST_F(ListView, ThePlugsAndWidgetOperationsOfTheComponent) {
    EXPECT_EQ(view->getPlug("designUiComponent"), view);
    EXPECT_EQ(view->getPlug("dataModel"), nullptr);
    std::vector<IComponent*> plugs;
    // getPlugs finds the slot whatever the case of the name and gives one null entry for an empty
    // slot. getPlug, tested below, wants the exact spelling.
    EXPECT_TRUE(view->getPlugs("DATAMODEL", plugs));
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});
    IComponent* probe = make("kiv.gridtest.Probe");
    // A component that is not a list model is refused, and the slot stays free for the model
    // plugged in next.
    EXPECT_FALSE(view->installPlugToSlot("dataModel", probe));
    ASSERT_TRUE(view->installPlugToSlot("dataModel", model));
    EXPECT_EQ(view->getPlug("dataModel"), model);
    EXPECT_EQ(view->getPlug("DataModel"), nullptr);
    EXPECT_EQ(view->setSizeHint(10, 10), RESULT_NONE);
    EXPECT_EQ(view->setStyleSheet("x"), RESULT_NONE);
    EXPECT_EQ(view->setLayout(nullptr), RESULT_NONE);
    const int width = ui->minimumWidth();
    // A size of 0 leaves that direction as it was, so only the minimum height changes.
    EXPECT_EQ(view->setMinSize(0, 200), RESULT_OK);
    EXPECT_EQ(ui->minimumWidth(), width);
    EXPECT_EQ(ui->minimumHeight(), 200);
    EXPECT_EQ(view->focusNotify(), RESULT_OK);
    EXPECT_EQ(view->focusNotifyAlt(), RESULT_OK);
    int value = 0;
    EXPECT_EQ(kivtest::call(view, "reservedListViewOperation1", value), RESULT_OK);
    // The same call by name on a component without this operation answers NONE, so the OK above
    // comes from the list view itself.
    EXPECT_EQ(kivtest::call(probe, "reservedListViewOperation1", value), RESULT_NONE);
    // No name and no plug empties both slots.
    IComponent* group = make("kiv.gui.FocusGroup");
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(view->setFocusGroup(group));
    view->uninstallPlugFromSlot("", nullptr);
    EXPECT_EQ(view->getPlug("dataModel"), nullptr);
    // Emptied first, so that the comparison below sees only what the next call puts in.
    plugs.clear();
    view->getPlugs("FocusGroup", plugs);
    EXPECT_EQ(plugs, std::vector<IComponent*>{nullptr});
}

}  // namespace
