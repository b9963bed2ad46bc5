// The list widget: its properties by name, the item operations with their row checks and
// alignment rules, and the current row, double click and context menu sent as signals.

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QListWidget>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <string>
#include <vector>

#include "guitestsupport.h"
#include "kiv.gui/signals.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using guitest::call;
using guitest::heard;
using guitest::Made;
using guitest::Values;
using kiv::Order;
using kiv::RESULT;
using kiv::data::Record;
using Texts = std::vector<std::wstring>;
namespace gui = kiv::gui;

// As Qt delivers it: press, release, double click, release.
void doubleClick(QWidget* widget, QPoint at) {
    // The position is in the widget's own coordinates, so a caller that works out the place of an
    // item has to pass the viewport as the widget.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
        // Qt's buttons() leaves out the button whose release is being reported, so the two
        // releases carry none held, while the press and the double click carry the left one.
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
        QMouseEvent event(type, at, Qt::LeftButton, held, Qt::NoModifier);
        // sendEvent hands the event over before it returns, so the event can live on the stack and
        // its effects are there when the loop goes on.
        QCoreApplication::sendEvent(widget, &event);
    }
}

// Googletest builds a new fixture for each test, so a test starts with an empty list of its own.
class GuiListWidget : public ::testing::Test {
protected:
    // Asked for anew at each use instead of being kept, because the last part of the alignment
    // test deletes the Qt widget while the component lives on.
    QListWidget* ui() { return qobject_cast<QListWidget*>(guitest::qtWidget(list_.get())); }
    // Arguments go to call by address, in the order the operation takes them. The tool tip is made
    // from the text, so add(L"left") gives "tip left", which the alignment test reads back.
    RESULT add(std::wstring text, kiv::IComponent* icon = nullptr) {
        std::wstring tip = L"tip " + text;
        return call(list_.get(), "addItem", {&text, &tip, &icon});
    }
    // The nil order means the value is looked for under the property's default key, here _row. The
    // result comes back unchecked, since the tests also set rows that must be refused.
    RESULT setRow(int row) {
        return list_->setProperty("CurrentRow", Values("_row", row).record, Order::nil());
    }
    // The value the get of the property writes under its key, or -99 when it answers 0.
    int getInt(const char* name, const char* key) {
        // A start value other than -99 keeps a get that answers OK apart from a refused one.
        // Neither number can be taken for -1, which is a real answer for the current row.
        Record out;
        if (list_->getProperty(name, out, Order::nil()) != kiv::RESULT_OK) return -99;
        int value = -98;
        out.getValueByName(key, value);
        return value;
    }

    // Declared before list_ because members are initialised in declaration order and Qt needs its
    // application object before the first widget is made.
    kiv::IComponent* application_ = guitest::application();
    Made list_{"kiv.gui.ListWidget"};
};

TEST_F(GuiListWidget, TheCurrentRowMustBeBelowTheCount) {
    EXPECT_EQ(getInt("count", "_count"), 0);
    // The bound is the count itself: with 0 items even row 0 is not below it, so the set is
    // refused.
    EXPECT_EQ(setRow(0), kiv::RESULT_NONE);
    for (const wchar_t* text : {L"a", L"b", L"c", L"d", L"e"}) ASSERT_EQ(add(text), kiv::RESULT_OK);
    // Property names are matched without regard to case: "COUNT" here and "currentrow" below reach
    // the same properties as "count" and "CurrentRow".
    EXPECT_EQ(getInt("COUNT", "_count"), 5);
    EXPECT_EQ(setRow(2), kiv::RESULT_OK);
    EXPECT_EQ(getInt("currentrow", "_row"), 2);
    // Five items have rows 0 to 4, so 5 is the first one outside. The refused set leaves row 2
    // current, as the next read shows.
    EXPECT_EQ(setRow(5), kiv::RESULT_NONE);
    EXPECT_EQ(getInt("CurrentRow", "_row"), 2);
    // -1 is Qt's row for no current item, so it passes the check although it is no item's row.
    EXPECT_EQ(setRow(-1), kiv::RESULT_OK);
    EXPECT_EQ(getInt("CurrentRow", "_row"), -1);
    // The count can be read but not set: the set gets the same answer as the get of FontColor, a
    // name the list does not have.
    EXPECT_EQ(list_->setProperty("Count", Values("_count", 1).record, Order::nil()),
              kiv::RESULT_NO_PROPERTY);
    Record none;
    EXPECT_EQ(list_->getProperty("FontColor", none, Order::nil()), kiv::RESULT_NO_PROPERTY);
}

TEST_F(GuiListWidget, SizePropertiesUseTheShortKeys) {
    // A size unlike the ones set below, so that a refused set which still changed something would
    // be noticed.
    ui()->setGridSize(QSize(7, 8));
    // The width alone is not enough: without _h the whole set is refused, not half applied.
    EXPECT_EQ(list_->setProperty("GridSize", Values("_w", 40).record, Order::nil()),
              kiv::RESULT_NONE);
    // Under the nil order only the default keys _w and _h count, so a record that holds both
    // numbers under other names is refused as well.
    Record longKeys;
    longKeys.setValueByName("_width", 40);
    longKeys.setValueByName("_height", 30);
    EXPECT_EQ(list_->setProperty("GridSize", longKeys, Order::nil()), kiv::RESULT_NONE);
    EXPECT_EQ(ui()->gridSize(), QSize(7, 8));
    // An order tells the set which keys to read, by position: the first names the width and the
    // second the height. The same record that was just refused now gives 40 x 30.
    Order named;
    named.addItem("_width");
    named.addItem("_height");
    EXPECT_EQ(list_->setProperty("gridsize", longKeys, named), kiv::RESULT_OK);
    EXPECT_EQ(ui()->gridSize(), QSize(40, 30));

    ui()->setIconSize(QSize(24, 20));
    Record out;
    // On a get an empty order is filled with the keys that were written, so the caller learns
    // their names and sequence.
    Order order;
    ASSERT_EQ(list_->getProperty("IconSize", out, order), kiv::RESULT_OK);
    EXPECT_EQ(order.string(), "_w,_h");
    int width = 0, height = 0;
    EXPECT_TRUE(out.getValueByName("_w", width));
    EXPECT_TRUE(out.getValueByName("_h", height));
    EXPECT_EQ(QSize(width, height), QSize(24, 20));

    struct Case {
        const char* name;
        const char* key;
        int value;
    };
    // The values differ from what a new QListWidget has, so reading one back proves that the set
    // arrived. ViewMode stands last because the flow checks after the loop rely on icon mode being
    // on.
    const Case cases[] = {{"Sorted", "_sorted", 1},
                          {"wrapping", "_wrapping", 1},
                          {"WordWrap", "_wordWrap", 1},
                          {"Spacing", "_spacing", 6},
                          {"ViewMode", "_viewMode", 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(list_->setProperty(c.name, Values(c.key, c.value).record, Order::nil()),
                  kiv::RESULT_OK)
            << c.name;
        EXPECT_EQ(getInt(c.name, c.key), c.value) << c.name;
    }
    // The flow has not been set by name; it follows the view mode, left to right in icon mode (1)
    // and top to bottom in list mode (0).
    EXPECT_EQ(ui()->flow(), QListView::LeftToRight);
    ASSERT_EQ(list_->setProperty("ViewMode", Values("_viewMode", 0).record, Order::nil()),
              kiv::RESULT_OK);
    EXPECT_EQ(ui()->flow(), QListView::TopToBottom);
}

// The alignment is chosen from the view mode at the moment an item is added. A later change of
// mode does not go back over the items already there, so one list can hold both kinds.
TEST_F(GuiListWidget, ItemsKeepTheAlignmentOfTheModeTheyCameIn) {
    ASSERT_EQ(list_->setProperty("ViewMode", Values("_viewMode", 1).record, Order::nil()),
              kiv::RESULT_OK);
    // The icon component loads from a path, so a small picture is written to a directory that is
    // removed when the test ends.
    QTemporaryDir dir;
    QPixmap red(8, 8);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("red.png")));
    std::wstring file = dir.filePath("red.png").toStdWString();
    Made icon("kiv.gui.Icon");
    ASSERT_EQ(call(icon.get(), "loadFile", {&file}), kiv::RESULT_OK);
    ASSERT_EQ(add(L"centred", icon.get()), kiv::RESULT_OK);
    ASSERT_EQ(list_->setProperty("ViewMode", Values("_viewMode", 0).record, Order::nil()),
              kiv::RESULT_OK);
    ASSERT_EQ(add(L"left"), kiv::RESULT_OK);
    // The numbers are Qt alignment flags: 132 is AlignHCenter (4) plus AlignVCenter (128), 129 is
    // AlignLeft (1) plus AlignVCenter (128).
    EXPECT_EQ(ui()->item(0)->textAlignment(), 132);
    EXPECT_EQ(ui()->item(1)->textAlignment(), 129);
    // Compared as a whole, because a new QListWidgetItem also allows dragging, for one, and the
    // list must not pass that on.
    EXPECT_EQ(ui()->item(0)->flags(), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    EXPECT_FALSE(ui()->item(0)->icon().isNull());
    EXPECT_TRUE(ui()->item(1)->icon().isNull());
    EXPECT_EQ(ui()->item(1)->toolTip(), QString("tip left"));

    // Row checks, replacing and removing.
    int row = 1;
    std::wstring text = L"changed", tip = L"new tip";
    kiv::IComponent* none = nullptr;
    // The assignment in brackets sets row and yields row itself, so its address can be passed in
    // the same expression. The null icon takes away the one the item had.
    ASSERT_EQ(call(list_.get(), "setItem", {&(row = 0), &text, &tip, &none}), kiv::RESULT_OK);
    EXPECT_TRUE(ui()->item(0)->icon().isNull());
    EXPECT_EQ(ui()->item(0)->toolTip(), QString("new tip"));
    std::wstring read;
    // With two items the rows 0 and 1 exist; -1 and 2 are the nearest values outside on either
    // side.
    for (int bad : {-1, 2}) {
        EXPECT_EQ(call(list_.get(), "itemText", {&(row = bad), &read}), kiv::RESULT_NONE) << bad;
        EXPECT_EQ(call(list_.get(), "removeItem", {&(row = bad)}), kiv::RESULT_NONE) << bad;
        EXPECT_EQ(call(list_.get(), "setItem", {&(row = bad), &text, &tip, &none}),
                  kiv::RESULT_NONE)
            << bad;
    }
    std::wstring last = L"last";
    // Unlike the three operations above, an insert accepts a row past the end: 9 in a list of two
    // appends, and the new item is found at row 2.
    ASSERT_EQ(call(list_.get(), "insertItem", {&(row = 9), &last, &tip, &none}), kiv::RESULT_OK);
    ASSERT_EQ(call(list_.get(), "itemText", {&(row = 2), &read}), kiv::RESULT_OK);
    EXPECT_EQ(read, L"last");
    // Removing row 0 moves the items behind it up by one, so "left" goes from row 1 to row 0.
    ASSERT_EQ(call(list_.get(), "removeItem", {&(row = 0)}), kiv::RESULT_OK);
    ASSERT_EQ(call(list_.get(), "itemText", {&(row = 0), &read}), kiv::RESULT_OK);
    EXPECT_EQ(read, L"left");
    ASSERT_EQ(call(list_.get(), "clear"), kiv::RESULT_OK);
    EXPECT_EQ(ui()->count(), 0);

    // Without its Qt widget the list still answers 3 to clear, 0 to the rest.
    delete ui();
    EXPECT_EQ(call(list_.get(), "clear"), kiv::RESULT_OK);
    EXPECT_EQ(add(L"gone"), kiv::RESULT_NONE);
}

TEST_F(GuiListWidget, RowsDoubleClicksAndMouseMenuRequestsAreSent) {
    Made spy("kiv.guitest.Spy");
    ASSERT_TRUE(guitest::listen(
        list_.get(), spy.get(),
        {gui::kCurrentChangedSignal, gui::kItemDoubleClickedSignal, gui::kContextMenuSignal}));
    for (const wchar_t* text : {L"a", L"b", L"c"}) ASSERT_EQ(add(text), kiv::RESULT_OK);
    // Tall enough that three rows leave the lower part free; the double click at (100, 280) has to
    // miss them all.
    ui()->resize(200, 300);
    ui()->show();
    // The rectangles of the items are used for the clicks below, so the window is given time to
    // appear and be laid out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ui()));
    // Drops whatever adding the rows and showing the list may have sent, so the comparison below
    // starts with setRow(1).
    call(spy.get(), "clear");
    ASSERT_EQ(setRow(1), kiv::RESULT_OK);

    // A Qt item view takes its mouse events on the viewport, and visualItemRect answers in
    // viewport coordinates too.
    QWidget* area = ui()->viewport();
    doubleClick(area, ui()->visualItemRect(ui()->item(2)).center());
    doubleClick(area, QPoint(100, 280));  // empty space
    const QPoint global = area->mapToGlobal(QPoint(5, 6));
    // A request by mouse goes to the viewport and is expected at the spy with its global position.
    // The keyboard request goes to the list itself and must leave no record.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(5, 6), global);
    QCoreApplication::sendEvent(area, &mouse);
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(5, 6), global);
    QCoreApplication::sendEvent(ui(), &key);

    const std::wstring position = std::to_wstring(global.x()) + L" " + std::to_wstring(global.y());
    // Row 1 set by the program is sent as well. The double click on row 2 gives two records,
    // because its first press already moves the current row. The one on empty space and the
    // keyboard request add none.
    EXPECT_EQ(heard(spy.get()),
              (Texts{L"container.currentChanged 1", L"container.currentChanged 2",
                     L"listwidget.itemDoubleClicked 2", L"widget.contextMenuEvent " + position}));
    // Hidden again: a shown window that waits for its deferred delete would stay the active
    // window, and a later test's standard dialog would be parented to it.
    ui()->hide();

    // Label: the action's only.
    ASSERT_EQ(
        list_->setProperty("Label", Values("_label", std::wstring(L"清单")).record, Order::nil()),
        kiv::RESULT_OK);
    // The label can be read back from the component, but the Qt widget does not get it as its
    // title.
    EXPECT_TRUE(ui()->windowTitle().isEmpty());
    Record label;
    ASSERT_EQ(list_->getProperty("label", label, Order::nil()), kiv::RESULT_OK);
    std::wstring text;
    label.getValueByName("_label", text);
    EXPECT_EQ(text, L"清单");
}

}  // namespace
