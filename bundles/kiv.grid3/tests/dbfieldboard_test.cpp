// The field board made by id: its layout record, its counts, where a click lands, the signals
// it sends, the cursor it hides and its colour texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTest>
#include <string>
#include <vector>

#include "grid3testing.h"
#include "kiv.grid3/idbfieldboard.h"
#include "kiv.grid3/widget/uidbfieldboard.h"
#include "kiv.gui/widget/iwidget.h"
#include "kiv/component/eventconnections.h"
#include "kiv/component/eventid.h"
#include "kiv/component/order.h"
#include "kiv/data/record.h"

namespace {

using kiv::IComponent;
using kiv::Order;
using kiv::RESULT_NONE;
using kiv::RESULT_OK;
using kiv::data::Record;
using kiv::grid3::IDBFieldBoard;
using kiv::grid3::UiDbFieldBoard;

// Fixture that gives each test a new board and three ways at it: component for properties and
// signals, board for the typed interface, and ui() for the widget behind both. Input is sent to
// the widget and its effect is read back through any of the three.
class DBFieldBoardTest : public grid3test::Grid3Test {
protected:
    // Runs again in the middle of a test, once per case in WhereAClickLands, so it has to
    // overwrite both pointers. A failed assertion here keeps the test body from running with a
    // null board.
    void SetUp() override {
        Grid3Test::SetUp();
        board = makeAs<IDBFieldBoard>("kiv.grid3.DBFieldBoard", component);
        ASSERT_NE(board, nullptr);
    }
    // owner() gives the widget's address as a number. It is turned into a QWidget* first and only
    // then cast down, so that the compiler can apply any base class offset.
    UiDbFieldBoard* ui() {
        // The widget was made by the bundle's own copy of the class: cast by layout.
        return static_cast<UiDbFieldBoard*>(
            reinterpret_cast<QWidget*>(static_cast<uintptr_t>(component->owner())));
    }
    // sendEvent delivers directly, so the board has handled the move when this returns, and the
    // event may live on the stack. No button is held, as in plain hovering.
    void moveMouse(const QPoint& at) {
        QMouseEvent move(QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(ui(), &move);
    }
    // A spy connected to both click signals.
    IComponent* spyOnClicks() {
        IComponent* spy = make("kiv.grid3test.DBComponentSpy");
        EXPECT_TRUE(kiv::connectSignal(component,
                                       kiv::EventId("kiv.grid3.signal.field.clicked", "!l !l #C"),
                                       spy, "onFieldClicked", false));
        EXPECT_TRUE(kiv::connectSignal(
            component, kiv::EventId("kiv.grid3.signal.field.contextmenu", "!l !l #C"), spy,
            "onFieldContextMenu", false));
        return spy;
    }
    // 3 x 2 cells of 100 x 100 pixels (spacing 5), no title; cell (c, r) shows field "f<c><r>".
    void threeByTwo(int width = 300) {
        // The size is set first because cell bounds follow from it: 300 / 3 and 200 / 2 give cells
        // of 100 x 100.
        ui()->resize(width, 200);
        // The counts must come before the items, since setItem refuses a cell outside them.
        ASSERT_EQ(board->setItemCount(3, 2), RESULT_OK);
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Column first, then row: cell (2, 1) is "f21", the name the click test expects.
                const std::wstring name = L"f" + std::to_wstring(c) + std::to_wstring(r);
                ASSERT_EQ(board->setItem(c, r, L"label", name), RESULT_OK);
            }
        }
    }

    // Both pointers lead to the same board: a label set through component is read back as the
    // title through board.
    IComponent* component = nullptr;
    IDBFieldBoard* board = nullptr;
};

TEST_F(DBFieldBoardTest, TheLayoutRecordRoundTrips) {
    struct Case {
        int horizontal;
        int vertical;
        int readHorizontal;
        int readVertical;
    };
    // The last case holds the range rule for records: 250 is over the limit of 100 and reads back
    // as 1, while the valid 2 beside it is kept. Zero is a valid count, and 100 is still accepted.
    const Case cases[] = {{0, 0, 0, 0}, {3, 2, 3, 2}, {100, 1, 100, 1}, {250, 2, 1, 2}};
    for (const Case& c : cases) {
        Record layout;
        layout.setValueByName("title", std::wstring(L"温度"));
        layout.setValueByName("hori_count", c.horizontal);
        layout.setValueByName("vert_count", c.vertical);
        layout.setValueByName("space_x", 7);
        layout.setValueByName("space_y", 3);
        layout.setValueByName("item_bk_color", 0x80102030u);
        layout.setValueByName("item_line_style", 2);
        layout.setValueByName("edit_mode", true);
        // Cells are nested two levels deep under "items", with the positions as keys. Only the
        // first cell is given.
        Record& row = layout.push("items").push("0");
        row.push("0").setValueByName("field", std::wstring(L"name"));
        ASSERT_EQ(board->setData(layout), RESULT_OK);
        Record saved;
        ASSERT_EQ(board->data(saved), RESULT_OK);
        // What the board saved is loaded into it again and the checks read the second save, so a
        // key that data() writes in a form setData() can't read would show up.
        ASSERT_EQ(board->setData(saved), RESULT_OK);
        Record again;
        board->data(again);
        // Starts at -1, which no case expects, so a count missing from the record fails even where
        // 0 is wanted.
        int h = -1;
        int v = -1;
        again.getValueByName("hori_count", h);
        again.getValueByName("vert_count", v);
        EXPECT_EQ(h, c.readHorizontal) << c.horizontal;
        EXPECT_EQ(v, c.readVertical) << c.horizontal;
        std::wstring title;
        again.getValueByName("title", title);
        EXPECT_EQ(title, L"温度");
        unsigned int background = 0;
        again.getValueByName("item_bk_color", background);
        EXPECT_EQ(background, 0x80102030u);
        int x = 0;
        again.getValueByName("space_x", x);
        EXPECT_EQ(x, 7);
        bool edit = false;
        again.getValueByName("edit_mode", edit);
        EXPECT_TRUE(edit);
        // With counts of 0 there is no cell to look into, so the nested lookup is left out.
        if (c.readHorizontal > 0) {
            std::wstring field;
            again.at("items").const_at(0).const_at(0).getValueByName("field", field);
            EXPECT_EQ(field, L"name");
        }
    }
    // Missing keys reset what they name.
    ASSERT_EQ(board->setData(Record()), RESULT_OK);
    // The start values here are the opposite of the expected ones, so a getter that writes nothing
    // fails.
    std::wstring title = L"x";
    board->title(title);
    EXPECT_EQ(title, L"");
    bool edit = true;
    board->editMode(edit);
    EXPECT_FALSE(edit);
    EXPECT_TRUE(ui()->items().empty());
}

TEST_F(DBFieldBoardTest, CountsKeepListPositionsAndStayWithinAHundred) {
    threeByTwo();
    // The list runs row by row: f00 f10 f20 f01 f11 f21. Shrinking to 2 x 2 cuts it to the first
    // four without moving any, so index 3 = 1 * 2 + 1 is now column 1 of row 1 and still holds
    // f01.
    ASSERT_EQ(board->setItemCount(2, 2), RESULT_OK);
    ASSERT_EQ(ui()->items().size(), 4u);
    EXPECT_EQ(ui()->items()[3].field, L"f01");  // was column 0 of row 1, now column 1
    // Unlike a layout record, which has its count corrected, a direct call with a count out of
    // range is refused and the old counts stay.
    EXPECT_EQ(board->setItemCount(101, 1), RESULT_NONE);
    EXPECT_EQ(board->setItemCount(-1, 1), RESULT_NONE);
    EXPECT_EQ(board->setItem(0, 2, L"", L""), RESULT_NONE);
    int h = 0;
    int v = 0;
    board->itemCount(h, v);
    // Both counts in one number: 2 * 10 + 2.
    EXPECT_EQ(h * 10 + v, 22);
}

TEST_F(DBFieldBoardTest, WhereAClickLands) {
    struct Case {
        const char* what;
        int width;
        QPoint at;
        int column;
        int row;
    };
    // Column 2 starts at x = 200 and row 1 at y = 100, and the first 5 pixels of each are spacing,
    // so 203 and 103 miss. At width 305 a column is 305 / 3 = 101 whole pixels, the columns end at
    // 303, and x = 304 lies beyond them. Width 0 must give no cell instead of dividing by a zero
    // cell width.
    const Case cases[] = {
        {"cell (2, 1)", 300, {250, 150}, 2, 1},
        {"cell (0, 0)", 300, {50, 50}, 0, 0},
        {"left spacing of a cell", 300, {203, 150}, -1, -1},
        {"top spacing of a cell", 300, {250, 103}, -1, -1},
        {"strip right of the last column", 305, {304, 50}, -1, -1},
        {"no size at all", 0, {0, 1}, -1, -1},
    };
    for (const Case& c : cases) {
        // The old objects go before SetUp makes the next board, so no size or item carries over
        // between cases.
        releaseAll();
        SetUp();
        threeByTwo(c.width);
        const UiDbFieldBoard::Cell cell = ui()->cellAt(c.at);
        EXPECT_EQ(cell.column, c.column) << c.what;
        EXPECT_EQ(cell.row, c.row) << c.what;
        ui()->grab();  // paints without a fault
    }
}

// Labels are kept laid out between paints: a board whose labels, fonts and size changed after
// a paint paints as a board made in the final state.
TEST(FieldBoardPaint, ABoardChangedAfterAPaintPaintsAsOneMadeSo) {
    // Shared by both boards so that they end with the same settings. It labels three cells only,
    // so the others must already be empty on the board that was used before.
    const auto finalState = [](UiDbFieldBoard& board) {
        board.resize(360, 240);
        board.setTitle(QStringLiteral("总览"));
        board.setItemCount(3, 2);
        board.setItem(0, 0, QStringLiteral("测点 0-0 的一个很长很长的名称"), L"");
        board.setItem(1, 0, QStringLiteral("Level"), L"");
        board.setItem(2, 1, QStringLiteral("a\tb"), L"");
        board.setPartFont(UiDbFieldBoard::FontPart::Label, "monospace", QColor(200, 20, 20));
        board.setEditMode(true);
    };
    // No fixture runs for this test, and Qt needs its application object before the first widget
    // is made.
    grid3test::application();
    UiDbFieldBoard changed(nullptr);
    changed.resize(300, 200);
    changed.setItemCount(3, 2);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) changed.setItem(c, r, QStringLiteral("旧的名称"), L"");
    }
    // The same text returns in finalState with another font and board size, so a layout kept by
    // text alone would give a different picture.
    changed.setItem(1, 0, QStringLiteral("Level"), L"");
    QImage before(changed.size(), QImage::Format_ARGB32_Premultiplied);
    // This paint makes the board lay out the old labels; without it nothing stale could be left to
    // find.
    changed.render(&before);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) changed.setItem(c, r, QString(), L"");
    }
    finalState(changed);

    UiDbFieldBoard fresh(nullptr);
    finalState(fresh);
    // Images of different sizes never compare equal, so a size mismatch is reported here by
    // itself.
    ASSERT_EQ(changed.size(), fresh.size());
    QImage expected(fresh.size(), QImage::Format_ARGB32_Premultiplied);
    QImage actual(fresh.size(), QImage::Format_ARGB32_Premultiplied);
    fresh.render(&expected);
    changed.render(&actual);
    EXPECT_EQ(actual, expected);
    EXPECT_NE(actual, before);
}

TEST_F(DBFieldBoardTest, ClicksAreSignalled) {
    threeByTwo();
    IComponent* spy = spyOnClicks();
    // mouseClick sends only a press and a release, so the context menu signal has to come from the
    // right button itself and not from a QContextMenuEvent.
    QTest::mouseClick(ui(), Qt::LeftButton, Qt::NoModifier, QPoint(250, 150));
    QTest::mouseClick(ui(), Qt::LeftButton, Qt::NoModifier, QPoint(203, 150));  // spacing
    QTest::mouseClick(ui(), Qt::RightButton, Qt::NoModifier, QPoint(50, 50));
    // A left click on spacing sends nothing, but a right click there still signals, with -1 -1 and
    // an empty field. Four clicks thus leave three entries, compared in order.
    QTest::mouseClick(ui(), Qt::RightButton, Qt::NoModifier, QPoint(203, 150));
    EXPECT_EQ(
        grid3test::entriesOf(spy),
        (std::vector<std::string>{"clicked 2 1 f21", "contextmenu 0 0 f00", "contextmenu -1 -1 "}));
}

TEST_F(DBFieldBoardTest, TheCursorHidesOnTheTimerOutsideEditMode) {
    threeByTwo();
    std::vector<int> started;
    // Replaces the start of the timer with a recorder, so the test needs no waiting and calls
    // onCursorTimeout itself. The lambda refers to the local vector, so moves may only be sent
    // while that is alive.
    ui()->setCursorTimerStart([&](int delay) { started.push_back(delay); });
    moveMouse(QPoint(50, 50));
    ASSERT_EQ(started, std::vector<int>{5000});
    EXPECT_TRUE(ui()->isCursorShown());
    ui()->onCursorTimeout();
    EXPECT_FALSE(ui()->isCursorShown());
    EXPECT_EQ(ui()->cursor().shape(), Qt::BlankCursor);

    board->setEditMode(true);
    // The cursor is still blank from the first half; only from an arrow can the last check show
    // that the timeout leaves it alone. The size of 1 is the start recorded before edit mode.
    ui()->setCursor(Qt::ArrowCursor);
    moveMouse(QPoint(60, 60));
    ui()->onCursorTimeout();
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(ui()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(DBFieldBoardTest, ColourTexts) {
    struct Case {
        const char* given;
        const char* read;
    };
    // Parts keep their low eight bits: 300 - 256 = 44. A fourth part is kept as given, and a text
    // with too few parts is accepted but reads back empty.
    const Case styles[] = {
        {"300,0,0", "44,0,0"}, {"", ""}, {"10,180,10,128", "10,180,10,128"}, {"1,2", ""}};
    for (const Case& c : styles) {
        Record style;
        style.setValueByName("_LineStyle", 1);
        style.setValueByName("_BkColor", std::string(c.given));
        ASSERT_EQ(component->setProperty("ItemStyle", style, Order()), RESULT_OK) << c.given;
        Record out;
        Order order;
        ASSERT_EQ(component->getProperty("ItemStyle", out, order), RESULT_OK);
        // Tells a key that was never written from one written as empty text.
        std::string read = "unset";
        out.getValueByName("_BkColor", read);
        EXPECT_EQ(read, c.read) << c.given;
    }
    // A font colour needs three parts; the empty text reads back and is taken again.
    Record font;
    font.setValueByName("_Font", std::wstring(L"Sans"));
    font.setValueByName("_Color", std::string("1,2"));
    // The same "1,2" that an item style accepts makes the whole font property fail.
    EXPECT_EQ(component->setProperty("TitleFont", font, Order()), RESULT_NONE);
    font.setValueByName("_Color", std::string(""));
    EXPECT_EQ(component->setProperty("TitleFont", font, Order()), RESULT_OK);
    Record out;
    Order order;
    ASSERT_EQ(component->getProperty("TitleFont", out, order), RESULT_OK);
    EXPECT_EQ(component->setProperty("TitleFont", out, Order()), RESULT_OK);

    Record label;
    label.setValueByName("_label", std::wstring(L"看板"));
    ASSERT_EQ(component->setProperty("Label", label, Order()), RESULT_OK);
    std::wstring title;
    board->title(title);
    EXPECT_EQ(title, L"看板");
}

// The designer's pictures: a titled, dotted 3 x 2 board in edit and design mode, whose cursor
// never hides; the design widget takes the mode it is given.
TEST_F(DBFieldBoardTest, DesignerPreviewsShowAFramedSampleBoard) {
    threeByTwo();
    // Gives the first cell a label, so that finding it empty later proves the preview replaced the
    // cells.
    board->setItem(0, 0, L"标签", L"f00");
    kiv::data::Record sample;
    sample.setValueByName("text", std::wstring(L"泵房"));
    auto* asWidget = kiv::gui::IWidget::cast(component);
    ASSERT_NE(asWidget, nullptr);
    IComponent* image = nullptr;
    EXPECT_EQ(asWidget->renderToImage(240, 120, sample, image), RESULT_OK);
    ASSERT_NE(image, nullptr);
    // The image is handed over to the caller, who has to release it.
    image->release();
    EXPECT_EQ(ui()->title(), QStringLiteral("泵房"));
    EXPECT_EQ(ui()->horizontalCount() * 10 + ui()->verticalCount(), 32);
    EXPECT_TRUE(ui()->items()[0].label.isEmpty()) << "the sample cells are empty";
    EXPECT_EQ(ui()->itemLineStyle(), 3);
    EXPECT_TRUE(ui()->editMode());
    EXPECT_EQ(ui()->designMode(), 1);
    EXPECT_EQ(ui()->size(), QSize(240, 120));

    // Edit mode would stop the timer too, so it is switched off and hiding switched on; that
    // leaves the design mode of 1 as what holds the timer back.
    board->setEditMode(false);
    board->setAutoHideCursor(true);
    std::vector<int> started;
    ui()->setCursorTimerStart([&](int delay) { started.push_back(delay); });
    moveMouse(QPoint(50, 50));
    EXPECT_TRUE(started.empty()) << "no cursor timer in a designer preview";

    // mode is the value the widget must take over, replacing the 1 left by the preview. flag
    // starts true because the call has to clear it.
    int mode = 0;
    bool flag = true;
    IComponent* widget = nullptr;
    EXPECT_EQ(asWidget->createForUiDesign(100, 50, sample, false, mode, widget, flag), RESULT_OK);
    // The design widget is this same component, not a second board, so ui() shows the new mode.
    EXPECT_EQ(widget, component);
    EXPECT_FALSE(flag);
    EXPECT_EQ(ui()->designMode(), 0);
}

}  // namespace
