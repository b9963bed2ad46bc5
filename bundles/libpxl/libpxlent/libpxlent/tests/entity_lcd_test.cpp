// The seven-segment display: the character table, modes, painting, bounds, hit and crossing
// tests, the written-out form and copies.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <string>

#include "entity_testsupport.h"
#include "kx/data/data.h"
#include "kx/object/classdefine.h"
#include "kx/value/variable.h"
#include "libpxlent/entities/lcd.h"
#include "object_testsupport.h"

namespace {

using kx::DbLcd;
using kx::Variable;

// The cast gives null when the created object is no DbLcd, which is why the tests check the
// pointer before they use it.
std::unique_ptr<DbLcd> makeLcd() {
    return std::unique_ptr<DbLcd>(dynamic_cast<DbLcd*>(kx::createObject("lcd", nullptr)));
}

// The display painted at scale 4 around (60, 110) on black.
QImage paintLcd(DbLcd& lcd, kx::View& view) {
    // A local point (x, y) lands on pixel (60 + 4x, 110 + 4y). The upright digit, -11 to 11 across
    // and -24 to 24 down, covers 16 to 104 and 14 to 206, so it fits the canvas with a margin. The
    // base and the scale stay set on the entity afterwards.
    lcd.setBase(QPointF(60, 110));
    lcd.setScaleX(4);
    lcd.setScaleY(4);
    QImage canvas(120, 220, QImage::Format_ARGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    lcd.draw(view, painter);
    return canvas;
}

// The colour at the middle of a segment's polygon.
QColor at(const QImage& canvas, char segment, bool italic = false) {
    // Uses the same base and scale as paintLcd(), so the two must be changed together. The italic
    // flag has to match the painted display, since the slanted polygons have other centres.
    const QPointF centre = DbLcd::geometry().segment(segment, italic).boundingRect().center();
    return canvas.pixelColor((QPointF(60, 110) + centre * 4).toPoint());
}

class LcdTest : public ::testing::Test {
protected:
    LcdTest() { entitytest::ensureGuiApplication(); }
    entitytest::Scene scene;
};

TEST_F(LcdTest, GeometryTableHoldsTheCharactersAndRectangles) {
    const kx::LcdGeometry& g = DbLcd::geometry();
    EXPECT_EQ(g.characters.size(), 20u);
    // The order of the letters is the table's own and not alphabetical, so a comparison has to
    // spell it the same way.
    EXPECT_EQ(g.characters.at('2'), "abedg");
    EXPECT_EQ(g.characters.at('-'), "g");
    EXPECT_EQ(g.digitRect[0], QRectF(-11, -24, 22, 48));
    // Index 0 holds the upright rectangles and index 1 the italic ones. The slant widens the digit
    // from 22 to 27, still centred on x = 0.
    EXPECT_NEAR(g.digitRect[1].left(), -13.5, 1e-9);
    EXPECT_NEAR(g.digitRect[1].top(), -24.61869557, 1e-9);
    EXPECT_NEAR(g.digitRect[1].width(), 27, 1e-9);
    EXPECT_NEAR(g.digitRect[1].height(), 48, 1e-9);
    EXPECT_EQ(g.dotRect[0], QRectF(4, 20, 4, 4));
    // The point lies low on the digit, and the slant shifts it left there, by 4 - 1.457, about
    // 2.54.
    EXPECT_NEAR(g.dotRect[1].left(), 1.45701357, 1e-9);
    EXPECT_NEAR(g.dotRect[1].top(), 19.38130443, 1e-9);
    EXPECT_NEAR(g.dotRect[1].width(), 4, 1e-9);
}

TEST_F(LcdTest, ValuesLightTheirSegments) {
    // The painted letters are the segments drawn, and the flag tells whether they have the full
    // colour or are the dim placeholder.
    struct Case {
        const char* value;
        const char* painted;
        bool lit;
    };
    // An empty or unknown value shows a dim bottom segment, while "_" lights the same segment
    // fully. "42" gives the segments of 4 alone, so the first character decides. Both cases of the
    // letter A give the same result.
    const Case cases[] = {
        {"", "d", false},      {"8", "abcdefg", true}, {"A", "abcefg", true},
        {"a", "abcefg", true}, {"42", "bcfg", true},   {"x", "d", false},
        {"-", "g", true},      {"_", "d", true},       {"7", "abc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        auto lcd = makeLcd();
        ASSERT_NE(lcd, nullptr);
        // For the empty case nothing is written, so it checks a display as it is created.
        if (*c.value) {
            ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string(c.value)), kx::RES_SUCCESS);
        }
        // Starts as the opposite of the expected flag, so the check passes only if segments()
        // really sets it.
        bool lit = !c.lit;
        EXPECT_EQ(lcd->segments(lit), c.painted);
        EXPECT_EQ(lit, c.lit);

        const QImage canvas = paintLcd(*lcd, scene.view);
        const QColor on(192, 192, 192);
        // The placeholder is (192, 192, 192) at alpha 150 over black.
        const QColor dim(113, 113, 113);
        // The segments that should stay dark are sampled too, so one lit too many is found as
        // well.
        for (char segment = 'a'; segment <= 'g'; ++segment) {
            const bool painted = std::string(c.painted).find(segment) != std::string::npos;
            const QColor expected = !painted ? QColor(Qt::black) : (c.lit ? on : dim);
            const QColor got = at(canvas, segment);
            // Blending may round either way, hence the tolerance of 1. Green equal to red then
            // stands for a grey tone.
            EXPECT_NEAR(got.red(), expected.red(), 1) << segment;
            EXPECT_EQ(got.green(), got.red()) << segment;
        }
    }
}

TEST_F(LcdTest, ValueIsKeptInLowerCase) {
    auto lcd = makeLcd();
    ASSERT_NE(lcd, nullptr);
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string("AbC")), kx::RES_SUCCESS);
    Variable value;
    ASSERT_EQ(lcd->get("value", value), kx::RES_SUCCESS);
    std::string text;
    ASSERT_TRUE(value.get(text));
    EXPECT_EQ(text, "abc");
}

TEST_F(LcdTest, DotAndColonModes) {
    auto lcd = makeLcd();
    ASSERT_NE(lcd, nullptr);
    // The leading point switches to dot mode, and the 5 after it is not drawn. The bounds shrink
    // to the point's own rectangle.
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string(".5")), kx::RES_SUCCESS);
    EXPECT_TRUE(lcd->dotMode());
    EXPECT_EQ(lcd->boundRect(), QRectF(4, 20, 4, 4));
    QImage canvas = paintLcd(*lcd, scene.view);
    // (6, 22) is the middle of the point's rectangle, which starts at (4, 20) and is 4 wide and 4
    // high.
    EXPECT_EQ(canvas.pixelColor(60 + 6 * 4, 110 + 22 * 4), QColor(192, 192, 192));
    EXPECT_EQ(at(canvas, 'd'), QColor(Qt::black)) << "nothing but the point";
    ASSERT_EQ(objecttest::setTo(*lcd, "italic", true), kx::RES_SUCCESS);
    EXPECT_NEAR(lcd->boundRect().left(), 1.45701357, 1e-9);

    // A new value works the mode out again: the colon ends dot mode and starts colon mode.
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string(":")), kx::RES_SUCCESS);
    EXPECT_FALSE(lcd->dotMode());
    EXPECT_TRUE(lcd->colonMode());
    canvas = paintLcd(*lcd, scene.view);
    // Every pixel is counted instead of a few samples, because a colon has no segment position at
    // which to look.
    int lit = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) lit += canvas.pixelColor(x, y) != Qt::black;
    EXPECT_EQ(lit, 0) << "a colon draws nothing";
}

TEST_F(LcdTest, ItalicSwitchesPolygonsAndBounds) {
    auto lcd = makeLcd();
    ASSERT_NE(lcd, nullptr);
    EXPECT_EQ(lcd->boundRect(), QRectF(-11, -24, 22, 48));
    // The digit 1 consists of the two right-hand segments b and c. Segment e, at the lower left,
    // shows that the left side stays dark.
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string("1")), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*lcd, "italic", true), kx::RES_SUCCESS);
    EXPECT_NEAR(lcd->boundRect().width(), 27, 1e-9);
    const QImage canvas = paintLcd(*lcd, scene.view);
    EXPECT_EQ(at(canvas, 'b', true), QColor(192, 192, 192));
    EXPECT_EQ(at(canvas, 'c', true), QColor(192, 192, 192));
    EXPECT_EQ(at(canvas, 'e', true), QColor(Qt::black));
    // A write that does not convert is still accepted.
    EXPECT_EQ(objecttest::setTo(*lcd, "italic", kx::Data("x")), kx::RES_SUCCESS);
    EXPECT_EQ(objecttest::setTo(*lcd, "color", 3.5), kx::RES_SUCCESS);
}

TEST_F(LcdTest, HitAndCrossingUseTheDigitRectangle) {
    auto lcd = makeLcd();
    ASSERT_NE(lcd, nullptr);
    EXPECT_TRUE(lcd->hintTest(scene.view, QPointF(11, 24), 0.1, nullptr, false, 0));
    // x = 11.5 is 0.5 past the right edge at 11, further than the 0.1 passed along. The point (11,
    // 24) before it is the very corner and still counts.
    EXPECT_FALSE(lcd->hintTest(scene.view, QPointF(11.5, 0), 0.1, nullptr, false, 0));
    // The upper-left quarter crosses the digit; a polygon right of x = 11 does not.
    EXPECT_TRUE(
        lcd->select(scene.view, entitytest::poly({{-12, -25}, {0, -25}, {0, 0}, {-12, 0}}), true));
    EXPECT_FALSE(lcd->select(scene.view,
                             entitytest::poly({{12, -25}, {20, -25}, {20, 25}, {12, 25}}), true));
}

TEST_F(LcdTest, WritingOutLeavesAFalseItalicOutAndReadsBack) {
    auto lcd = makeLcd();
    ASSERT_NE(lcd, nullptr);
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string("9")), kx::RES_SUCCESS);
    kx::Data node("lcd");
    ASSERT_TRUE(lcd->classDefine()->writeObject(lcd.get(), node, false));
    // A false italic is left out of the node, so a reader that finds no such value has to end up
    // upright.
    EXPECT_FALSE(node.getValue("italic").isValid());
    EXPECT_TRUE(node.getValue("value").isValid());

    ASSERT_EQ(objecttest::setTo(*lcd, "italic", true), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*lcd, "color", kx::KxColor(QColor(255, 0, 0))), kx::RES_SUCCESS);
    kx::Data again("lcd");
    ASSERT_TRUE(lcd->classDefine()->writeObject(lcd.get(), again, false));
    auto read = makeLcd();
    ASSERT_TRUE(read->classDefine()->readObject(read.get(), again));
    EXPECT_TRUE(read->italic());
    EXPECT_EQ(read->value(), "9");
    // The colour is not read back on its own. Equal paintings cover it together with the value and
    // the slant.
    EXPECT_EQ(paintLcd(*read, scene.view), paintLcd(*lcd, scene.view));
}

TEST_F(LcdTest, CopiesTakeColoursValueAndModes) {
    auto lcd = makeLcd();
    auto copy = makeLcd();
    ASSERT_NE(lcd, nullptr);
    ASSERT_EQ(objecttest::setTo(*lcd, "value", std::string(".")), kx::RES_SUCCESS);
    ASSERT_EQ(objecttest::setTo(*lcd, "color", kx::KxColor(QColor(0, 255, 0))), kx::RES_SUCCESS);
    lcd->setBase(QPointF(7, 8));
    *copy = *lcd;
    EXPECT_TRUE(copy->dotMode());
    EXPECT_EQ(copy->value(), ".");
    EXPECT_EQ(copy->base(), QPointF(7, 8));
    // Changed after copying: the copy must still be green, which shows that it has a colour of its
    // own.
    ASSERT_EQ(objecttest::setTo(*lcd, "color", kx::KxColor(QColor(0, 0, 255))), kx::RES_SUCCESS);
    Variable colour;
    copy->get("color", colour);
    kx::KxColor copied;
    ASSERT_TRUE(colour.get(copied));
    EXPECT_EQ(copied.color(), QColor(0, 255, 0));
}

}  // namespace
