// The multi-line text and text-rectangle entities.

#include <QFontMetricsF>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "libpxlent/entities/mtext.h"
#include "libpxlent/entities/textrect.h"
#include "libpxlent/entities/textsupport.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"
#include "texteditor_testsupport.h"

using kx::DbMText;
using kx::DbTextRect;
using kx::Variable;
using shapetest::realOf;
using shapetest::setReal;

namespace {

// Passes the name on to the shared Hooks wrapper and re-exports onEdit as a public member, so the
// tests can call it directly whatever its access in T. T must be a class that has an onEdit its
// subclasses can reach.
template <class T>
class BoxHooks : public shapetest::Hooks<T> {
public:
    explicit BoxHooks(const std::string& name) : shapetest::Hooks<T>(name) {}
    using T::onEdit;
};

// Sizes the font in pixels, not points, so its metrics don't follow the screen's resolution. With
// 12 it also stands for the entities' default font: the paint and autosize tests set no font and
// compare with pixelFont(12).
QFont pixelFont(int pixels) {
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

// Ten words with spaces between them, too long for one line in the boxes used below. The wrapping
// checks count on it taking more than two lines at 12 pixels, so a shorter text would make them
// fail.
const char* const kLong = "one two three four five six seven eight nine ten";

class BoxTextTest : public ::testing::Test {
protected:
    // Runs before each test, because fonts, metrics and painting in Qt need an application object.
    void SetUp() override { entitytest::ensureGuiApplication(); }
};

// ---- properties and saving

TEST_F(BoxTextTest, SavingLeavesOutDefaultsOfEachClass) {
    // One property set on a fresh object, and whether the saved data should then contain it. No
    // row sees what another one set.
    struct Row {
        const char* className;
        const char* property;
        Variable value;
        bool saved;
    };
    // The defaults differ by property: align_h is left out at 0, but align_v at 1, so an align_v
    // of 0 has to be saved. Negative margins are left out like zero ones. Opaque black is the
    // default for the trect colour, yet black with alpha 100 is saved, and the mtext tcolor is
    // saved even when it is black.
    const Row rows[] = {
        {"mtext", "ml", Variable(0LL), false},
        {"mtext", "ml", Variable(-4LL), false},
        {"mtext", "mr", Variable(3LL), true},
        {"mtext", "align_h", Variable(0LL), false},
        {"mtext", "align_v", Variable(1LL), false},
        {"mtext", "align_v", Variable(0LL), true},
        {"mtext", "tcolor", Variable(kx::KxColor(QColor(0, 0, 0))), true},
        {"trect", "color", Variable(kx::KxColor(QColor(0, 0, 0))), false},
        {"trect", "color", Variable(kx::KxColor(QColor(0, 0, 0, 100))), true},
        {"trect", "color", Variable(kx::KxColor(QColor(Qt::red))), true},
        {"trect", "margin", Variable(-5.0), false},
        {"trect", "margin", Variable(2.5), true},
        {"trect", "align_h", Variable(2LL), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.className) + "." + row.property);
        std::unique_ptr<kx::DbObject> object(kx::createObject(row.className, nullptr));
        ASSERT_NE(object, nullptr);
        object->set("text", Variable("t"));
        setReal(*object, "width", 40);
        setReal(*object, "height", 20);
        // The set has to succeed first. A refused value would also be missing from the saved data,
        // and a row that expects false would then pass for the wrong reason.
        ASSERT_EQ(object->set(row.property, row.value), kx::RES_SUCCESS);
        kx::Data saved;
        std::unique_ptr<kx::DbObject> copy = shapetest::reload(*object, &saved);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(shapetest::savedHas(saved, row.property), row.saved);
        // These six are expected whatever the row sets, including font, pen and brush, which this
        // test leaves as they were created.
        for (const char* always : {"text", "width", "height", "font", "pen", "brush"})
            EXPECT_TRUE(shapetest::savedHas(saved, always)) << always;
        // Only a saved value can be compared after the reload. An ml of -4, for example, is left
        // out, so the data holds nothing that could bring the -4 back.
        if (row.saved) {
            Variable a, b;
            object->get(row.property, a);
            copy->get(row.property, b);
            EXPECT_TRUE(a.equal(b));
        }
    }
}

TEST_F(BoxTextTest, MarginsAndWrongTypes) {
    BoxHooks<DbTextRect> rect("trect");
    // The text rectangle accepts a negative or NaN margin with success, but margin() then answers
    // 0. A value of the wrong type, such as the string below, is an error instead.
    EXPECT_EQ(rect.set("margin", Variable(-3.0)), kx::RES_SUCCESS);
    EXPECT_EQ(rect.margin(), 0);
    EXPECT_EQ(rect.set("margin", Variable(std::nan(""))), kx::RES_SUCCESS);
    EXPECT_EQ(rect.margin(), 0);
    EXPECT_EQ(rect.set("margin", Variable("x")), kx::RES_ERROR);
    // onSet is called directly to get the class's own answer to a name it doesn't have. The two
    // classes name their text colour differently, color here and tcolor in the multi-line text,
    // and each refuses the other's name.
    EXPECT_EQ(rect.onSet("autosize", Variable(true), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(rect.onSet("tcolor", Variable(kx::KxColor(QColor(Qt::red))), kx::PWR_NORMAL),
              kx::RES_UNDEFINE_PROPERTY);

    BoxHooks<DbMText> text("mtext");
    // Unlike the text rectangle's margin, ml keeps a negative value and gives back -4. Saving
    // still treats it as a default.
    EXPECT_EQ(text.set("ml", Variable(-4LL)), kx::RES_SUCCESS);
    Variable ml;
    text.get("ml", ml);
    long long value = 0;
    ASSERT_TRUE(ml.get(value));
    EXPECT_EQ(value, -4);
    // A margin that is too large is cut to 32767, the largest signed 16-bit value, and the call
    // still reports success.
    EXPECT_EQ(text.set("mt", Variable(100000LL)), kx::RES_SUCCESS);
    text.get("mt", ml);
    ASSERT_TRUE(ml.get(value));
    EXPECT_EQ(value, 32767);
    EXPECT_EQ(text.set("ml", Variable(QPointF())), kx::RES_ERROR);
    EXPECT_EQ(text.onSet("color", Variable(kx::KxColor(QColor(Qt::red))), kx::PWR_NORMAL),
              kx::RES_UNDEFINE_PROPERTY);
    // A new multi-line text has no size yet.
    EXPECT_FALSE(text.boxSize().isValid());
    // A height of 0 is refused. The same width with a height of 5 is accepted and gives the entity
    // its first valid size.
    EXPECT_FALSE(text.resize(10, 0));
    EXPECT_TRUE(text.resize(10, 5));
    EXPECT_EQ(text.boxSize(), QSizeF(10, 5));
}

// ---- painting

TEST_F(BoxTextTest, PaintWrapsTheTextInsideTheMargins) {
    entitytest::Scene scene;
    struct Case {
        const char* className;
        QRectF textRect;
    };
    // Where the text should go in a 90 by 70 box. The multi-line text has a margin for each side,
    // which leaves 90 - 4 - 8 = 78 by 70 - 6 - 2 = 62 from (4, 6). The text rectangle takes its
    // single margin of 5 off every side, which leaves 80 by 60.
    const Case cases[] = {
        {"mtext", QRectF(4, 6, 90 - 4 - 8, 70 - 6 - 2)},
        {"trect", QRectF(5, 5, 80, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        std::unique_ptr<kx::DbObject> object(kx::createObject(c.className, nullptr));
        auto* entity = dynamic_cast<kx::DbECSEntity*>(object.get());
        ASSERT_NE(entity, nullptr);
        object->set("text", Variable(kLong));
        setReal(*object, "width", 90);
        setReal(*object, "height", 70);
        // Centres the text horizontally. The vertical alignment is not set, so the centring
        // expected in the reference picture comes from the default align_v of 1.
        object->set("align_h", Variable(1LL));
        object->set("pen", Variable(kx::KxPen(QPen(Qt::blue))));
        object->set("brush", Variable(kx::KxBrush(QBrush(Qt::yellow))));
        // A dark red that can be told from the blue outline and the yellow fill when ink is
        // counted below.
        const QColor ink(200, 0, 0);
        object->set(c.className == std::string("mtext") ? "tcolor" : "color",
                    Variable(kx::KxColor(ink)));
        // Both kinds of margin are set on both classes and the results are not checked. Each
        // expected rectangle is worked out from the class's own margin names alone.
        const std::pair<const char*, long long> margins[] = {
            {"ml", 4}, {"mt", 6}, {"mr", 8}, {"mb", 2}};
        for (const auto& [name, v] : margins) object->set(name, Variable(v));
        object->set("margin", Variable(5.0));
        // Puts the box at 3 to 93 across and 2 to 72 down, inside the 100 by 80 image. The
        // reference painter is translated by the same amount.
        entity->setBase(QPointF(3, 2));

        const QImage image = shapetest::paint(*entity, scene.view, 100, 80);
        // Draws the expected picture with plain Qt calls. The box comes first so that its fill
        // doesn't cover the text, and the pen is then changed because drawText takes its colour
        // from it.
        const QImage expected = shapetest::reference(100, 80, [&](QPainter& painter) {
            painter.translate(3, 2);
            painter.setPen(QPen(Qt::blue));
            painter.setBrush(Qt::yellow);
            painter.drawRect(QRectF(0, 0, 90, 70));
            painter.setFont(pixelFont(12));
            painter.setPen(ink);
            painter.drawText(
                c.textRect,
                Qt::TextWordWrap | Qt::TextExpandTabs | Qt::AlignHCenter | Qt::AlignVCenter,
                QString::fromUtf8(kLong));
        });
        // Up to 20 of the 8000 pixels may differ by more than the tolerance of 40.
        EXPECT_LE(shapetest::differingPixels(image, expected, 40), 20);
        // Wrapped: the text runs over several lines.
        int inkRows = 0;
        // Counts the rows that hold at least one ink pixel; the break keeps a row from counting
        // twice. Yellow fails the test on green and the blue pen on red. More than 24 rows is more
        // than twice the 12 pixel font size, which a single line can't fill.
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 100; ++x) {
                const QColor p = image.pixelColor(x, y);
                if (p.red() > 120 && p.green() < 100 && p.blue() < 100) {
                    ++inkRows;
                    break;
                }
            }
        }
        EXPECT_GT(inkRows, 24);
    }
}

// ---- grips

TEST_F(BoxTextTest, GripsOfEachClass) {
    entitytest::Scene scene;
    BoxHooks<DbMText> text("mtext");
    text.resize(40, 20);
    BoxHooks<DbTextRect> rect("trect");
    setReal(rect, "width", 40);
    setReal(rect, "height", 20);

    entitytest::useEditor(scene.view, "SelectEditor");
    {
        // Under this editor the multi-line text offers no grips and refuses to move one. Its width
        // stays 40, which the size check under the grip editor relies on.
        kx::EntityGrip grip(scene.view, &text);
        text.onGetGripPoints(grip);
        EXPECT_EQ(grip.count(), 0);
        QPointF p(60, 0);
        EXPECT_FALSE(text.onSetGripPoints(grip, 0, p, kx::GripDragMove));
        // The text rectangle offers and moves its size grips under any editor.
        kx::EntityGrip rectGrip(scene.view, &rect);
        // The return value is not the number of grips: it is 6 here while two were added.
        EXPECT_EQ(rect.onGetGripPoints(rectGrip), 6);
        EXPECT_EQ(rectGrip.count(), 2);
        // Grip 0 sets the width from the point's x, here 60. The same call again answers false
        // because nothing changes any more, and index 2 is refused because the grips are 0 and 1.
        EXPECT_TRUE(rect.onSetGripPoints(rectGrip, 0, p, kx::GripDragMove));
        EXPECT_DOUBLE_EQ(realOf(rect, "width"), 60);
        EXPECT_FALSE(rect.onSetGripPoints(rectGrip, 0, p, kx::GripDragMove));
        EXPECT_FALSE(rect.onSetGripPoints(rectGrip, 2, p, kx::GripDragMove));
    }

    entitytest::useEditor(scene.view, "GripEditor");
    {
        kx::EntityGrip grip(scene.view, &text);
        EXPECT_EQ(text.onGetGripPoints(grip), 2);
        EXPECT_EQ(grip.count(), 2);
        EXPECT_EQ(grip.helperCount(), 0);
        // Grip 1 moves only the bottom edge: from 40 by 20, the point (1, 35) gives 40 by 35, and
        // its x of 1 is ignored.
        QPointF p(1, 35);
        EXPECT_TRUE(text.onSetGripPoints(grip, 1, p, kx::GripDragMove));
        EXPECT_EQ(text.boxSize(), QSizeF(40, 35));
        EXPECT_FALSE(text.onSetGripPoints(grip, 1, p, kx::GripDragMove));
    }
    // The margin frame appears only when all four margins are positive.
    for (const char* name : {"ml", "mt", "mr"}) text.set(name, Variable(2LL));
    {
        // Three margins are 2 and mb still has its default, so there is no frame yet. Setting mb
        // as well brings exactly one helper.
        kx::EntityGrip grip(scene.view, &text);
        text.onGetGripPoints(grip);
        EXPECT_EQ(grip.helperCount(), 0);
    }
    text.set("mb", Variable(2LL));
    {
        kx::EntityGrip grip(scene.view, &text);
        text.onGetGripPoints(grip);
        EXPECT_EQ(grip.helperCount(), 1);
    }
}

TEST_F(BoxTextTest, HitTestOfTheTextRectangleWidensByPenAndTolerance) {
    entitytest::Scene scene;
    BoxHooks<DbTextRect> rect("trect");
    setReal(rect, "width", 40);
    setReal(rect, "height", 20);
    // Half of the 4 wide pen plus the tolerance of 3 widens the box by 5, so its right edge at 40
    // can be hit up to 45: 44.9 is inside and 45.1 outside.
    rect.set("pen", Variable(kx::KxPen(QPen(Qt::black, 4))));
    EXPECT_TRUE(rect.onHintTest(scene.view, QPointF(44.9, 10), 3, false));
    EXPECT_FALSE(rect.onHintTest(scene.view, QPointF(45.1, 10), 3, false));
    BoxHooks<DbMText> text("mtext");
    text.resize(40, 20);
    // The multi-line text is not widened: a point 0.5 outside its edge misses despite the
    // tolerance of 3.
    EXPECT_FALSE(text.onHintTest(scene.view, QPointF(40.5, 10), 3, false));
    QPointF point;
    bool horizontal = false;
    // In a 40 by 20 box, slot 3 is the middle of the right edge, with a horizontal direction, and
    // slot 2 is the middle of the bottom edge, with a vertical one.
    ASSERT_TRUE(rect.anchorSlotAt(3, point, horizontal, nullptr));
    EXPECT_EQ(point, QPointF(40, 10));
    EXPECT_TRUE(horizontal);
    ASSERT_TRUE(text.anchorSlotAt(2, point, horizontal, nullptr));
    EXPECT_EQ(point, QPointF(20, 20));
    EXPECT_FALSE(horizontal);
}

// ---- editing

TEST_F(BoxTextTest, EditorFontFollowsThePixelSize) {
    // Only a pixel size other than 12 is carried over to the editor. A font of 12 pixels gives the
    // application font, and so does one sized in points, whose pixelSize() is -1.
    const QFont app = QApplication::font();
    EXPECT_EQ(kx::textsupport::editorFont(pixelFont(13)).pixelSize(), 13);
    EXPECT_EQ(kx::textsupport::editorFont(pixelFont(12)), app);
    QFont points;
    points.setPointSize(30);
    EXPECT_EQ(kx::textsupport::editorFont(points), app);
}

TEST_F(BoxTextTest, OnEditAnswersTheEditedPlainText) {
    entitytest::Scene scene;
    BoxHooks<DbMText> text("mtext");
    text.set("text", Variable("before"));
    text.set("font", Variable(pixelFont(20)));
    Variable out;
    // Only the text property opens an editor. This call comes before any editor answer is
    // arranged.
    EXPECT_FALSE(text.onEdit(scene.view, "font", Variable(), out));

    QFont shown;
    // Must be registered before onEdit is called, since it acts while the editor is open. It notes
    // the font shown, replaces the text and presses OK. The line break and the Chinese characters
    // check that both come back unharmed as UTF-8.
    texteditortest::whenEditorShows([&shown](HtmlEditor& editor) {
        shown = texteditortest::textEditOf(editor)->font();
        EXPECT_EQ(texteditortest::textEditOf(editor)->toPlainText(), QStringLiteral("before"));
        texteditortest::textEditOf(editor)->setPlainText(QStringLiteral("之后\nafter"));
        texteditortest::press(editor, "okButton");
    });
    ASSERT_TRUE(text.onEdit(scene.view, "text", Variable(), out));
    std::string edited;
    ASSERT_TRUE(out.get(edited));
    EXPECT_EQ(edited, "之后\nafter");
    EXPECT_EQ(shown.pixelSize(), 20);
    // onEdit hands the new text back through out and leaves the object alone, so storing it is up
    // to the caller.
    EXPECT_EQ(objecttest::textOf(text), "before");

    // A cancelled editor makes onEdit answer false.
    texteditortest::answerCancel();
    BoxHooks<DbTextRect> rect("trect");
    EXPECT_FALSE(rect.onEdit(scene.view, "text", Variable(), out));
}

TEST_F(BoxTextTest, EditFromTheMenuIsOneUndoStepAndCancelRecordsNone) {
    for (const char* className : {"mtext", "trect"}) {
        SCOPED_TRACE(className);
        shapetest::Drawing drawing;
        shapetest::MenuDriver driver;
        auto* entity = drawing.add<kx::DbECSEntity>(className);
        ASSERT_NE(entity, nullptr);
        entity->set("text", Variable("old"));
        // The driver picks the menu entry by its caption, so this string has to match the one the
        // entity puts in its menu.
        driver.pick = QStringLiteral("编辑");

        texteditortest::answerCancel();
        kx::ContextMenu menu(drawing.scene.view, QPoint());
        std::string command;
        // The -1 means that no grip was hit. Cancelling the editor makes the whole call answer
        // false and leaves the undo list empty.
        EXPECT_FALSE(entity->onContextMenu(drawing.scene.view, menu, QPointF(), -1, command));
        EXPECT_TRUE(drawing.undoNames().empty());

        texteditortest::answerPlain(QStringLiteral("new text"));
        kx::ContextMenu again(drawing.scene.view, QPoint());
        EXPECT_TRUE(entity->onContextMenu(drawing.scene.view, again, QPointF(), -1, command));
        EXPECT_EQ(objecttest::textOf(*entity), "new text");
        EXPECT_EQ(drawing.undoNames(), std::vector<std::string>{"文字编辑"});
        // A single undo brings the old text back, so the edit was recorded as one step.
        EXPECT_TRUE(drawing.scene.model.undo());
        EXPECT_EQ(objecttest::textOf(*entity), "old");

        // No menu at all on a grip.
        const int shown = driver.shown;
        kx::ContextMenu onGrip(drawing.scene.view, QPoint());
        EXPECT_FALSE(entity->onContextMenu(drawing.scene.view, onGrip, QPointF(), 0, command));
        EXPECT_EQ(driver.shown, shown);
    }
}

TEST_F(BoxTextTest, AutosizeWrapsAtTheBoxWidthAndAddsTheMargins) {
    shapetest::Drawing drawing;
    shapetest::MenuDriver driver;
    auto* rect = drawing.add<DbTextRect>("trect");
    ASSERT_NE(rect, nullptr);
    rect->set("text", Variable(kLong));
    // The fraction is deliberate: the expected size is measured at a width of 100, so the 100.7
    // must be cut to a whole number before wrapping.
    setReal(*rect, "width", 100.7);
    setReal(*rect, "height", 30);
    rect->set("margin", Variable(10.0));
    // The expected size, measured over the full box width without taking the margins off first.
    // The margin of 10 is then added on both sides, which is the 20 in the checks below.
    const QRectF measured =
        QFontMetricsF(pixelFont(12))
            .boundingRect(QRectF(0, 0, 100, 30), kx::textsupport::textFlags(0, 1),
                          QString::fromUtf8(kLong));

    driver.pick = QStringLiteral("调整尺寸");
    kx::ContextMenu menu(drawing.scene.view, QPoint());
    std::string command;
    EXPECT_TRUE(rect->onContextMenu(drawing.scene.view, menu, QPointF(), -1, command));
    EXPECT_TRUE(driver.showed(QStringLiteral("编辑")));
    EXPECT_NEAR(realOf(*rect, "width"), measured.width() + 20, 1e-9);
    EXPECT_NEAR(realOf(*rect, "height"), measured.height() + 20, 1e-9);
    // Makes sure that the text really wrapped to more than two lines; otherwise the height check
    // would say little.
    EXPECT_GT(measured.height(), QFontMetricsF(pixelFont(12)).height() * 2);
    EXPECT_EQ(drawing.undoNames(), std::vector<std::string>{"文字编辑"});
    // One undo has to restore width and height together, including the fraction of the old width.
    EXPECT_TRUE(drawing.scene.model.undo());
    EXPECT_DOUBLE_EQ(realOf(*rect, "width"), 100.7);
    EXPECT_DOUBLE_EQ(realOf(*rect, "height"), 30);
}

TEST_F(BoxTextTest, CopiesAndImports) {
    BoxHooks<DbMText> a("mtext"), b("mtext");
    b.set("text", Variable("m"));
    b.resize(20, 10);
    b.set("mb", Variable(3LL));
    b.set("tcolor", Variable(kx::KxColor(QColor(Qt::red))));
    // The source's colour changes after the assignment. The copy must still read red, so the two
    // don't share their colour.
    a = b;
    b.set("tcolor", Variable(kx::KxColor(QColor(Qt::blue))));
    Variable colour;
    a.get("tcolor", colour);
    kx::KxColor read;
    ASSERT_TRUE(colour.get(read));
    EXPECT_EQ(read.color(), QColor(Qt::red));
    EXPECT_EQ(a.boxSize(), QSizeF(20, 10));

    BoxHooks<DbTextRect> r("trect");
    r.importFrom(QPen(Qt::red), pixelFont(16), QPointF(1, 20), QStringLiteral("svg"));
    const QRectF box = QFontMetricsF(pixelFont(16)).boundingRect(QStringLiteral("svg"));
    EXPECT_EQ(r.boxSize(), QSizeF(0, 0));
    entitytest::expectNear(r.base(), QPointF(1, 20 - box.top()));
    // The width comes out as 0, and the height of 3 is the bottom margin that the earlier
    // assignment copied from b.
    a.importFrom(QPen(Qt::red), pixelFont(16), QPointF(1, 20), QStringLiteral("svg"));
    EXPECT_EQ(a.boxSize(), QSizeF(0, 3));
}

}  // namespace
