// The LED matrix: properties and their limits, the rendered bitmap, offsets, painting, bounds,
// the written-out form, copies and the text editing through the menu and the property editor.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "entity_testsupport.h"
#include "kx/base/runmode.h"
#include "kx/data/data.h"
#include "kx/edit/contextmenu.h"
#include "kx/model/blockref.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/dialogs/htmleditor.h"
#include "libpxlent/entities/led.h"
#include "object_testsupport.h"

namespace {

using kx::DbLed;
using kx::Variable;

std::unique_ptr<DbLed> makeLed() {
    return std::unique_ptr<DbLed>(dynamic_cast<DbLed*>(kx::createObject("led", nullptr)));
}

double real(const kx::DbObject& object, const char* name) {
    Variable value;
    object.get(name, value);
    // Stays in place when the value does not convert to a number. No test expects -999, so such a
    // failure shows up as a mismatch.
    double number = -999;
    value.get(number);
    return number;
}

// A font of whole pixels, so that a block character fills its cells.
QFont monoFont(int pixels) {
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    // A size in pixels does not depend on the screen's resolution, as a size in points would.
    font.setPixelSize(pixels);
    return font;
}

QImage paintLed(DbLed& led, kx::View& view, int width, int height) {
    QImage canvas(width, height, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    led.draw(view, painter);
    return canvas;
}

class LedTest : public ::testing::Test {
protected:
    LedTest() { entitytest::ensureGuiApplication(); }
    entitytest::Scene scene;
};

TEST_F(LedTest, NewSignHasItsDefaults) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(led->rows(), 32);
    EXPECT_EQ(led->cols(), 192);
    // The default pitch is 3, so the grid measures 192 * 3 = 576 across and 32 * 3 = 96 down.
    EXPECT_EQ(led->boundRect(), QRectF(0, 0, 576, 96));
    kx::Data node("led");
    ASSERT_TRUE(led->classDefine()->writeObject(led.get(), node, false));
    // These are written even at their defaults, while the second list is left out until a value
    // differs from its default.
    for (const char* kept : {"light", "dark", "font", "row", "col", "text"})
        EXPECT_TRUE(node.getValue(kept).isValid()) << kept;
    for (const char* left :
         {"pixelsize", "padding", "align_h", "align_v", "shape", "rowOffset", "colOffset"})
        EXPECT_FALSE(node.getValue(left).isValid()) << left;
}

TEST_F(LedTest, WritesFollowTheirRules) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    // A write, its result and what is read back afterwards. The last applies to refused writes
    // too, where it is the value that was there before.
    struct Case {
        const char* name;
        Variable value;
        kx::RESULT result;
        double stored;
    };
    // These helpers fix the type held by the Variable, since the rules differ for numbers and for
    // text.
    auto number = [](double v) {
        Variable value;
        value.set(v);
        return value;
    };
    auto integer = [](long long v) {
        Variable value;
        value.set(v);
        return value;
    };
    auto text = [](const char* v) {
        Variable value;
        value.set(std::string(v));
        return value;
    };
    // The rows run in order on one sign and build on each other. Unusable row counts and pitches
    // report success but change nothing here, and a column count that is too large is cut to the
    // maximum. A bad shape, or text for an alignment or an offset, is refused. The offset of -70
    // is stored as it is although the sign has 64 columns by then, since offsets are limited when
    // painting.
    const Case cases[] = {
        {"row", integer(0), kx::RES_SUCCESS, 32},
        {"row", integer(-4), kx::RES_SUCCESS, 32},
        {"row", text("many"), kx::RES_SUCCESS, 32},
        {"row", integer(16), kx::RES_SUCCESS, 16},
        {"col", integer(70000), kx::RES_SUCCESS, DbLed::kMaxDots},
        {"col", integer(64), kx::RES_SUCCESS, 64},
        {"pixelsize", number(0.05), kx::RES_SUCCESS, 3},
        {"pixelsize", number(std::nan("")), kx::RES_SUCCESS, 3},
        {"pixelsize", number(HUGE_VAL), kx::RES_SUCCESS, 3},
        {"pixelsize", number(5), kx::RES_SUCCESS, 5},
        {"padding", number(0.01), kx::RES_SUCCESS, 0.5},
        {"padding", number(std::nan("")), kx::RES_SUCCESS, 0.5},
        {"padding", number(1), kx::RES_SUCCESS, 1},
        {"shape", integer(2), kx::RES_ERROR, 0},
        {"shape", integer(1), kx::RES_SUCCESS, 1},
        {"align_h", text("left"), kx::RES_ERROR, 0},
        {"align_h", integer(7), kx::RES_SUCCESS, 7},
        {"rowOffset", text("up"), kx::RES_ERROR, 0},
        {"colOffset", integer(-70), kx::RES_SUCCESS, -70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(led->set(c.name, c.value), c.result);
        EXPECT_EQ(real(*led, c.name), c.stored);
    }
    // The accepted values of the table: 64 columns and 16 rows at a pitch of 5. The padding lies
    // inside the pitch and does not enlarge the bounds.
    EXPECT_EQ(led->boundRect(), QRectF(0, 0, 64 * 5, 16 * 5));
}

TEST_F(LedTest, TextIsRenderedIntoTheBitmapWithAlignment) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    ASSERT_EQ(objecttest::setTo(*led, "row", 10LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "col", 40LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "font", monoFont(10)), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "text", std::string("█")), kx::RES_SUCCESS);
    const QImage& bitmap = led->bitmap();
    // The bitmap has one pixel per dot, columns across and rows down, whatever the pitch is.
    ASSERT_EQ(bitmap.size(), QSize(40, 10));
    EXPECT_EQ(bitmap.format(), QImage::Format_RGB888);

    struct Case {
        long long alignH;
        int litColumn;
        int darkColumn;
    };
    // 0 puts the block at the left, 2 at the right and 1 in the middle. The unknown 9 behaves like
    // 0, which matters because such a value is stored without complaint.
    for (const Case& c : {Case{0, 1, 38}, Case{2, 38, 1}, Case{1, 20, 1}, Case{9, 1, 38}}) {
        SCOPED_TRACE(c.alignH);
        ASSERT_EQ(objecttest::setTo(*led, "align_h", c.alignH), kx::RES_SUCCESS);
        EXPECT_TRUE(led->isLit(5, c.litColumn));
        EXPECT_FALSE(led->isLit(5, c.darkColumn));
    }
}

TEST_F(LedTest, OffsetsShiftTheTextAndAreClampedAtPainting) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    ASSERT_EQ(objecttest::setTo(*led, "row", 10LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "col", 40LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "font", monoFont(10)), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "text", std::string("█")), kx::RES_SUCCESS);
    // The lit columns of row 5 are measured without an offset first, so the checks do not depend
    // on how wide the font draws the block.
    std::vector<int> lit;
    for (int j = 0; j < 40; ++j)
        if (led->isLit(5, j)) lit.push_back(j);
    ASSERT_FALSE(lit.empty());
    // Keeps the column two to the left, asked for below, inside the grid.
    ASSERT_GE(lit.back(), 2);

    // If the last lit column were 5, grid column 3 would now show bitmap column 5 and be lit, and
    // grid column 4 would show column 6 and be dark.
    ASSERT_EQ(objecttest::setTo(*led, "colOffset", 2LL), kx::RES_SUCCESS);
    EXPECT_TRUE(led->isLit(5, lit.back() - 2)) << "bitmap column j + 2 shows in grid column j";
    EXPECT_FALSE(led->isLit(5, lit.back() - 1));
    EXPECT_FALSE(led->isLit(5, 39)) << "past the bitmap: unlit";

    for (long long offset : {500LL, -500LL}) {
        SCOPED_TRACE(offset);
        ASSERT_EQ(objecttest::setTo(*led, "colOffset", offset), kx::RES_SUCCESS);
        // The clamp happens in draw(), so the painting has to come before the offset is read. With
        // 40 columns, 500 becomes 40 and -500 becomes -40, the first offsets at which the text is
        // wholly outside the grid.
        const QImage canvas = paintLed(*led, scene.view, 130, 40);
        EXPECT_EQ(led->colOffset(), offset > 0 ? 40 : -40);
        // Every dot unlit: dark green.
        EXPECT_EQ(canvas.pixelColor(4, 16), QColor(18, 50, 18));
    }
}

TEST_F(LedTest, PaintsLitAndUnlitDotsWithTheGap) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    ASSERT_EQ(objecttest::setTo(*led, "row", 10LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "col", 20LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "font", monoFont(10)), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "text", std::string("█")), kx::RES_SUCCESS);
    // With a pitch of 4 and a padding of 1, a dot fills the middle of its cell, from 1 to 3, and
    // an offset of 2 samples its centre. The grid is 80 x 40 pixels, so the canvas has a margin in
    // which to check the outside.
    ASSERT_EQ(objecttest::setTo(*led, "pixelsize", 4.0), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "padding", 1.0), kx::RES_SUCCESS);
    // Makes sure that the two dots sampled below are in the states assumed, so a wrong colour
    // points at the painting and not at the text.
    ASSERT_TRUE(led->isLit(5, 1));
    ASSERT_FALSE(led->isLit(5, 19));
    QImage canvas = paintLed(*led, scene.view, 90, 50);
    EXPECT_EQ(canvas.pixelColor(1 * 4 + 2, 5 * 4 + 2), QColor(88, 220, 88));
    EXPECT_EQ(canvas.pixelColor(19 * 4 + 2, 5 * 4 + 2), QColor(18, 50, 18));
    // The cell's own corner belongs to the padding and keeps the background, even for an unlit
    // dot.
    EXPECT_EQ(canvas.pixelColor(19 * 4, 5 * 4), QColor(Qt::white)) << "the gap";
    EXPECT_EQ(canvas.pixelColor(85, 45), QColor(Qt::white)) << "outside the grid";

    // A transparent unlit colour draws only the lit dots.
    ASSERT_EQ(objecttest::setTo(*led, "dark", kx::KxColor(QColor(0, 0, 0, 0))), kx::RES_SUCCESS);
    canvas = paintLed(*led, scene.view, 90, 50);
    // The canvas is new and white, so white here means that the unlit dot was not painted at all.
    EXPECT_EQ(canvas.pixelColor(19 * 4 + 2, 5 * 4 + 2), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(1 * 4 + 2, 5 * 4 + 2), QColor(88, 220, 88));

    // Round dots leave the corners of their squares.
    ASSERT_EQ(objecttest::setTo(*led, "shape", 1LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "pixelsize", 10.0), kx::RES_SUCCESS);
    canvas = paintLed(*led, scene.view, 210, 110);
    // The dot in column 1, row 5 now has the cell from (10, 50) to (20, 60). Its centre is lit,
    // while (11, 51) lies inside the padded square but outside the circle of radius 4.
    EXPECT_EQ(canvas.pixelColor(15, 55), QColor(88, 220, 88));
    EXPECT_EQ(canvas.pixelColor(11, 51), QColor(Qt::white));
}

TEST_F(LedTest, PitchNoWiderThanTwoGapsIsWidenedAtPainting) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    // Two gaps of 2 need 4, more than the pitch of 3, so no dot would be left. Writing the padding
    // does not touch the pitch yet.
    ASSERT_EQ(objecttest::setTo(*led, "padding", 2.0), kx::RES_SUCCESS);
    EXPECT_EQ(led->pixelSize(), 3);
    // Painted for its side effect alone: draw() stores the wider pitch in the entity, and the
    // bounds grow along with it.
    paintLed(*led, scene.view, 10, 10);
    EXPECT_EQ(led->pixelSize(), 6);
    EXPECT_EQ(led->boundRect(), QRectF(0, 0, 192 * 6, 32 * 6));
}

TEST_F(LedTest, OneRowOrColumnShowsNothingAndIsNeverHit) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    // The point is 0.5 left of the grid, within the 1 passed along, so an ordinary sign is hit.
    EXPECT_TRUE(led->hintTest(scene.view, QPointF(-0.5, 10), 1, nullptr, false, 0));
    ASSERT_EQ(objecttest::setTo(*led, "row", 1LL), kx::RES_SUCCESS);
    // By its bounds a single row would still contain this point, and the polygon below would cross
    // it. Both are refused because there is nothing to see.
    EXPECT_FALSE(led->hintTest(scene.view, QPointF(10, 1), 1, nullptr, false, 0));
    EXPECT_FALSE(led->select(scene.view, entitytest::poly({{2, -1}, {5, -1}, {5, 5}}), true));
    const QImage canvas = paintLed(*led, scene.view, 20, 20);
    EXPECT_EQ(canvas.pixelColor(1, 1), QColor(Qt::white));
}

TEST_F(LedTest, SavedAndReadBackPaintsTheSame) {
    auto led = makeLed();
    ASSERT_NE(led, nullptr);
    ASSERT_EQ(objecttest::setTo(*led, "row", 12LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "col", 30LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "text", std::string("温度 25")), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "align_v", 2LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "shape", 1LL), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*led, "rowOffset", -2LL), kx::RES_SUCCESS);
    // At a pitch of 3 the sign covers 90 x 36 pixels, so with this base it fits on the 100 x 60
    // canvas and the comparison sees all of it.
    led->setBase(QPointF(3, 4));
    kx::Data node("led");
    ASSERT_TRUE(led->classDefine()->writeObject(led.get(), node, false));
    auto again = makeLed();
    ASSERT_TRUE(again->classDefine()->readObject(again.get(), node));
    EXPECT_EQ(again->text(), QStringLiteral("温度 25"));
    EXPECT_EQ(again->rowOffset(), -2);
    // Comparing paintings covers the alignment, the shape and the sizes at once, without reading
    // each one back.
    const QImage expected = paintLed(*led, scene.view, 100, 60);
    EXPECT_EQ(paintLed(*again, scene.view, 100, 60), expected);

    auto copy = makeLed();
    *copy = *led;
    EXPECT_EQ(paintLed(*copy, scene.view, 100, 60), expected);
    // The original turns red after the copy was made, and the copy must still match the painting
    // from before.
    ASSERT_EQ(objecttest::setTo(*led, "light", kx::KxColor(QColor(255, 0, 0))), kx::RES_SUCCESS);
    EXPECT_EQ(paintLed(*copy, scene.view, 100, 60), expected) << "the copy keeps its own colour";
}

// The text editor dialog, answered by the test: the new text, or a cancel for an empty one.
void answerEditor(const QString& text, QFont* shownFont = nullptr) {
    // Has to be queued before the call that opens the dialog, because that call blocks until the
    // dialog is answered. The font pointer is used when the timer fires, so its target must still
    // exist then.
    QTimer::singleShot(0, [text, shownFont] {
        auto* editor = qobject_cast<HtmlEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        auto* edit = editor->findChild<QTextEdit*>();
        ASSERT_NE(edit, nullptr);
        // Read before the dialog is answered, so the font is reported for a cancelled dialog as
        // well.
        if (shownFont) *shownFont = edit->font();
        if (text.isEmpty()) {
            editor->reject();
            return;
        }
        edit->setPlainText(text);
        editor->accept();
    });
}

class LedMenuTest : public LedTest {
protected:
    LedMenuTest() {
        kx::setRunMode(false);
        block = new kx::BlockRef();
        scene.model.attach(*block);
        led = dynamic_cast<DbLed*>(kx::createObject("led", nullptr));
        block->append(led, false);
        Variable text;
        text.set(std::string("old"));
        // Set directly on the entity, which records no action: the tests expect the edit's own
        // entry alone, or none.
        led->set("text", text);
        kx::ContextMenu::setExecHook([this](QMenu& menu, const QPoint&) -> QAction* {
            // Counting the calls lets a test see that no menu was opened at all, which the result
            // alone does not tell.
            ++shows;
            for (QAction* action : menu.actions())
                if (action->text() == QStringLiteral("编辑")) {
                    // The text editor opens from within this call, so an answer must already be
                    // queued by then.
                    action->trigger();
                    return action;
                }
            return nullptr;
        });
    }
    // The hook refers to this fixture and must not outlive it.
    ~LedMenuTest() override { kx::ContextMenu::setExecHook({}); }
    bool open(int grip) {
        kx::ContextMenu menu(scene.view, QPoint(5, 5));
        std::string command;
        return led->onContextMenu(scene.view, menu, QPointF(1, 1), grip, command);
    }
    std::vector<std::string> undoNames() {
        std::vector<std::string> names;
        scene.model.actionHistory().getUndoList(names);
        return names;
    }
    kx::BlockRef* block = nullptr;
    DbLed* led = nullptr;
    int shows = 0;
};

TEST_F(LedMenuTest, EditChangesTheTextAsOneUndoableAction) {
    ASSERT_NE(led, nullptr);
    answerEditor(QStringLiteral("new"));
    EXPECT_TRUE(open(-1));
    EXPECT_EQ(led->text(), QStringLiteral("new"));
    EXPECT_EQ(undoNames(), std::vector<std::string>{"LED文字编辑"});
    // The list held one entry, so this single undo has to restore the old text.
    ASSERT_TRUE(scene.model.undo());
    EXPECT_EQ(led->text(), QStringLiteral("old"));
}

TEST_F(LedMenuTest, CancelledEditChangesNothingAndAGripOpensNoMenu) {
    ASSERT_NE(led, nullptr);
    answerEditor(QString());
    // A cancelled edit reports false, just as if no entry had been chosen.
    EXPECT_FALSE(open(-1));
    EXPECT_EQ(led->text(), QStringLiteral("old"));
    EXPECT_TRUE(undoNames().empty());
    const int before = shows;
    // Grip 0 is a real grip, unlike the -1 used elsewhere. No answer is queued, and the unchanged
    // count shows that the menu was not reached.
    EXPECT_FALSE(open(0));
    EXPECT_EQ(shows, before);
}

TEST_F(LedMenuTest, AViewClosedWhileTheEditorIsOpenIsNotTouched) {
    ASSERT_NE(led, nullptr);
    auto view = std::make_unique<kx::View>(scene.model, nullptr);
    // The owning pointer is reset while the call below is still running, so the address is taken
    // first.
    kx::View* shownIn = view.get();
    QTimer::singleShot(0, [&view] {
        auto* editor = qobject_cast<HtmlEditor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        // The view is destroyed before the new text is accepted. The editor itself survives this
        // and is answered as usual, so what is tested is how the entity treats a good answer
        // without a view.
        view.reset();
        editor->findChild<QTextEdit*>()->setPlainText(QStringLiteral("new"));
        editor->accept();
    });
    kx::ContextMenu menu(*shownIn, QPoint(5, 5));
    std::string command;
    EXPECT_FALSE(led->onContextMenu(*shownIn, menu, QPointF(1, 1), -1, command));
    // Shows that the queued answer ran, without which the unchanged text would prove nothing.
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(led->text(), QStringLiteral("old"));
    EXPECT_TRUE(undoNames().empty());
}

TEST_F(LedMenuTest, PropertyEditGivesTheTextAndHandsOnlyLargeFontsToTheDialog) {
    ASSERT_NE(led, nullptr);
    Variable in, out;
    Variable font;
    font.set(monoFont(10));
    ASSERT_EQ(led->set("font", font), kx::RES_SUCCESS);
    QFont shown;
    // The dialog's own font is recorded to see whether the sign's font of 10 pixels was passed on.
    answerEditor(QStringLiteral("edited"), &shown);
    ASSERT_TRUE(led->edit(scene.view, "text", in, out));
    std::string text;
    ASSERT_TRUE(out.get(text));
    EXPECT_EQ(text, "edited");
    EXPECT_NE(shown.pixelSize(), 10) << "a small font is not handed to the dialog";
    // edit() hands the result to its caller through the last argument and leaves the entity as it
    // was, unlike the menu entry, which changes the text itself.
    EXPECT_EQ(led->text(), QStringLiteral("old")) << "the caller stores the edited value";

    font.set(monoFont(20));
    ASSERT_EQ(led->set("font", font), kx::RES_SUCCESS);
    // Cancelled this time, so edit() returns false, yet the font is still recorded. The sign's 20
    // pixels now reach the dialog.
    answerEditor(QString(), &shown);
    EXPECT_FALSE(led->edit(scene.view, "text", in, out));
    EXPECT_EQ(shown.pixelSize(), 20);
    // The row count has no dialog of its own, so the call returns false at once. No answer is
    // queued for it.
    EXPECT_FALSE(led->edit(scene.view, "row", in, out));
}

}  // namespace
