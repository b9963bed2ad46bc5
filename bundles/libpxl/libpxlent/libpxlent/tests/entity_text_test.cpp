// The single-line text entity.

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainterPath>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kx/base/datetime.h"
#include "kx/entity/curve.h"
#include "kx/init.h"
#include "kx/model/actionhistory.h"
#include "kx/model/blockref.h"
#include "kx/source/designvalues.h"
#include "libpxlent/entities/paintcache.h"
#include "libpxlent/entities/text.h"
#include "object_testsupport.h"
#include "shape_testsupport.h"
#include "source_testsupport.h"

using kx::DbText;
using kx::Variable;
using shapetest::realOf;
using shapetest::setReal;

namespace {

// A text built directly on the stack, so a test can call DbText's own methods without the cast
// that an object from kx::createObject needs. The using line makes onDraw public here.
class TextHooks : public shapetest::Hooks<DbText> {
public:
    // The name handed to the base is the same class name that kx::createObject takes for this
    // entity.
    TextHooks() : Hooks("text") {}
    using DbText::onDraw;
};

// Matches the font a new text starts with, which PropertiesReadBackAndWrongTypesChangeNothing
// reads back as 12 pixels. The expected sizes and reference images below are measured with it, so
// the two must change together.
QFont textFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

// Gives the tests fonts to measure with and undoes the one process-wide switch they touch.
class TextTest : public ::testing::Test {
protected:
    // Qt's font classes need a GUI application, and nearly every test here builds a QFontMetricsF
    // or paints, so it has to exist before the test body runs.
    void SetUp() override { entitytest::ensureGuiApplication(); }
    // FirstPaintPlacesTheTextWhereLaterPaintsDo switches the paint cache off for the whole
    // process. Switching it on here also covers a test that leaves early at a failed ASSERT.
    void TearDown() override { kx::paintcache::setEnabled(true); }
};

// ---- definitions of the four text classes

TEST_F(TextTest, DefinitionsDeclareAccessEnumsAndOrder) {
    // One property of one class with the values its definition must report; an empty enumName
    // means the property has no enumeration.
    struct Row {
        const char* className;
        const char* property;
        int access;
        int category;
        const char* enumName;
    };
    // The access and category numbers are compared as they stand. The same property name may
    // differ by class: "text" is 271 in text, 463 in mtext and 207 in trect and rtext.
    const Row rows[] = {
        {"text", "text", 271, 0, ""},
        {"text", "outline", 79, 0, ""},
        {"text", "align_h", 79, 0, "align_h"},
        {"text", "align_v", 79, 0, "align_v"},
        {"mtext", "text", 463, 0, ""},
        {"mtext", "tcolor", 79, 0, ""},
        {"mtext", "mb", 79, 0, ""},
        {"mtext", "align_v", 79, 0, "align_v"},
        {"trect", "text", 207, 0, ""},
        {"trect", "margin", 79, 0, ""},
        {"trect", "color", 79, 0, ""},
        {"trect", "align_h", 79, 0, "align_h"},
        {"rtext", "text", 207, 0, ""},
        {"rtext", "pen", 79, 3, ""},
        {"rtext", "brush", 79, 3, ""},
    };
    for (const Row& row : rows) {
        // Names the row, such as "mtext.text", in a failure message, since all rows run through
        // the same lines.
        SCOPED_TRACE(std::string(row.className) + "." + row.property);
        kx::ClassDefine* define = shapetest::classOf(row.className);
        // Fatal, because define is dereferenced on the next line.
        ASSERT_NE(define, nullptr);
        const auto& property = define->findPropertyDefine(row.property);
        EXPECT_EQ(property.name(), row.property);
        EXPECT_EQ(property.access(), row.access);
        EXPECT_EQ(property.groupIndex(), row.category);
        EXPECT_EQ(property.enumName(), row.enumName);
    }
    // A lookup of a name the class lacks still returns a definition, one whose isValid() is false.
    // Both names exist in a neighbouring class, so this also shows that definitions do not leak
    // from one class to another.
    EXPECT_FALSE(shapetest::classOf("rtext")->findPropertyDefine("margin").isValid());
    EXPECT_FALSE(shapetest::classOf("trect")->findPropertyDefine("tcolor").isValid());
    using Order = std::vector<std::string>;
    // The order is compared as a whole, so adding, removing or moving an ordered property has to
    // be repeated here.
    EXPECT_EQ(shapetest::classOf("text")->propertyOrder(),
              (Order{"text", "font", "pen", "width", "height", "align_h", "align_v", "outline"}));
    EXPECT_EQ(shapetest::classOf("trect")->propertyOrder(),
              (Order{"pen", "brush", "text", "width", "height", "align_h", "align_v", "autosize"}));
    EXPECT_EQ(shapetest::classOf("rtext")->propertyOrder(),
              (Order{"pen", "brush", "text", "margin"}));
    // Only the number of ordered properties is pinned for mtext, so a mere change of their order
    // passes here.
    EXPECT_EQ(shapetest::classOf("mtext")->propertyOrder().size(), 13u);
    EXPECT_TRUE(shapetest::classOf("text")->supportDataBindDefine());
    EXPECT_TRUE(shapetest::classOf("mtext")->supportDataBindDefine());
    EXPECT_FALSE(shapetest::classOf("trect")->supportDataBindDefine());

    // rtext is left out: the table above gives alignment enumerations to the other three classes
    // only.
    for (const char* name : {"text", "mtext", "trect"}) {
        SCOPED_TRACE(name);
        const kx::Data& enums = shapetest::classOf(name)->enums();
        const kx::Data& h = enums.const_at("align_h");
        const kx::Data& v = enums.const_at("align_v");
        // Fatal, since the entry at index 2 is read below and exists only with three entries.
        ASSERT_EQ(h.count(), 3);
        ASSERT_EQ(v.count(), 3);
        std::string key;
        // Index 2 is the last entry. Its key agrees with the stored number 2, which the alignment
        // tests below use for right and bottom.
        h.const_at(2).getValue("k", key);
        EXPECT_EQ(key, "RIGHT");
        v.const_at(2).getValue("k", key);
        EXPECT_EQ(key, "BOTTOM");
    }
}

// ---- properties

TEST_F(TextTest, PropertiesReadBackAndWrongTypesChangeNothing) {
    // The caller owns what createObject returns, so the unique_ptr frees it; text below is only a
    // view of the same object.
    std::unique_ptr<kx::DbObject> object(kx::createObject("text", nullptr));
    auto* text = dynamic_cast<DbText*>(object.get());
    ASSERT_NE(text, nullptr);
    // A text outside ASCII shows that the UTF-8 bytes come through set and get unharmed.
    EXPECT_EQ(text->set("text", Variable("温度 1")), kx::RES_SUCCESS);
    EXPECT_EQ(objecttest::textOf(*text), "温度 1");
    EXPECT_EQ(setReal(*text, "width", 80), kx::RES_SUCCESS);
    EXPECT_EQ(setReal(*text, "height", 20), kx::RES_SUCCESS);
    EXPECT_EQ(text->set("align_h", Variable(2LL)), kx::RES_SUCCESS);
    EXPECT_EQ(text->set("outline", Variable(true)), kx::RES_SUCCESS);

    // The font was never set, so this reads the default. It is also the proof that textFont()
    // measures with the right size.
    Variable font;
    ASSERT_EQ(text->get("font", font), kx::RES_SUCCESS);
    QFont read;
    ASSERT_TRUE(font.get(read));
    EXPECT_EQ(read.pixelSize(), 12);

    // Wrong kinds: 0 and unchanged.
    EXPECT_EQ(text->set("width", Variable(QPointF(1, 2))), kx::RES_ERROR);
    // A point does not convert to a string, so the setter must refuse it and not store an empty
    // text; the old text is checked again below.
    EXPECT_EQ(text->set("text", Variable(QPointF(1, 2))), kx::RES_ERROR);
    EXPECT_EQ(text->set("font", Variable(3.0)), kx::RES_ERROR);
    EXPECT_EQ(text->set("align_v", Variable(QSizeF(1, 1))), kx::RES_ERROR);
    // The refused writes must leave the values from the start of the test: width is still 80 and
    // not 0 or 1.
    EXPECT_DOUBLE_EQ(realOf(*text, "width"), 80);
    EXPECT_EQ(objecttest::textOf(*text), "温度 1");
    TextHooks hooks;
    Variable unknown;
    // The property belongs to trect but not to text. The answer for an unknown name,
    // RES_UNDEFINE_PROPERTY, differs from the RES_ERROR given for a known name with a wrong kind
    // of value.
    EXPECT_EQ(hooks.onGet("margin", unknown, kx::PRR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
    EXPECT_EQ(hooks.onSet("margin", Variable(1.0), kx::PWR_NORMAL), kx::RES_UNDEFINE_PROPERTY);
}

// Saves twice: once with alignment and outline at their defaults, which must not appear in the
// data, and once with all of them changed, which must survive the round trip.
TEST_F(TextTest, SavingLeavesOutDefaultsAndReloadsEqual) {
    std::unique_ptr<kx::DbObject> object(kx::createObject("text", nullptr));
    object->set("text", Variable("abc"));
    setReal(*object, "width", 50);
    setReal(*object, "height", 16);
    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*object, &saved);
    ASSERT_NE(copy, nullptr);
    // A property missing from the saved data has to come back as its default, so changing a
    // default would change how existing drawings load.
    EXPECT_FALSE(shapetest::savedHas(saved, "outline"));
    EXPECT_FALSE(shapetest::savedHas(saved, "align_h"));
    EXPECT_FALSE(shapetest::savedHas(saved, "align_v"));
    EXPECT_TRUE(shapetest::savedHas(saved, "text"));
    EXPECT_TRUE(shapetest::savedHas(saved, "width"));

    // 1, 2 and true all differ from the defaults, so this time each of them has to be written out
    // for the copy to match.
    object->set("align_h", Variable(1LL));
    object->set("align_v", Variable(2LL));
    object->set("outline", Variable(true));
    copy = shapetest::reload(*object, &saved);
    ASSERT_NE(copy, nullptr);
    // Compared through get on both objects, so the test does not depend on how the values are held
    // or saved.
    for (const char* name : {"align_h", "align_v", "outline", "width", "height"}) {
        SCOPED_TRACE(name);
        Variable a, b;
        object->get(name, a);
        copy->get(name, b);
        EXPECT_TRUE(a.equal(b));
    }
    EXPECT_EQ(objecttest::textOf(*copy), "abc");
}

// ---- painting

TEST_F(TextTest, EmptyTextPaintsNothingAndABoxWithoutASizeFitsItsText) {
    entitytest::Scene scene;
    TextHooks text;
    // The sheet starts out white, so zero non-white pixels means that an empty text drew neither
    // glyphs nor a frame.
    EXPECT_EQ(shapetest::nonWhitePixels(shapetest::paint(text, scene.view, 80, 40)), 0);

    text.set("text", Variable("Hello"));
    // The rectangle is relative to the start of the baseline: its top is negative and its left is
    // the gap, or overhang, of the first glyph. Both offsets are needed again for the reference
    // below.
    const QRectF r = QFontMetricsF(textFont()).boundingRect(QStringLiteral("Hello"));
    EXPECT_FALSE(text.hasOwnSize());
    // Compared exactly: the box must come from this very measurement and not from an advance width
    // or a rounded size.
    EXPECT_EQ(text.boxSize(), r.size());
    text.setBase(QPointF(5, 5));
    const QImage image = shapetest::paint(text, scene.view, 80, 40);
    EXPECT_GT(shapetest::nonWhitePixels(image), 10);
    // A paint gives the box no size of its own.
    EXPECT_FALSE(text.hasOwnSize());
    // A width property of 0 means that the width follows the text. Storing the measured width here
    // would freeze the box at its first text.
    EXPECT_DOUBLE_EQ(realOf(text, "width"), 0);

    // The same text drawn directly at the same place.
    const QImage expected = shapetest::reference(80, 40, [&](QPainter& painter) {
        painter.setFont(textFont());
        painter.setPen(QPen());
        // drawText wants the start of the baseline, while the entity's base is the top left of its
        // box. With a left of 1 and a top of -9 the baseline starts at (4, 14) for a base of (5,
        // 5).
        painter.drawText(QPointF(5 - r.left(), 5 - r.top()), QStringLiteral("Hello"));
    });
    // The match is loose on purpose: with 100 inked pixels up to 20 may differ, while a text
    // shifted by a whole pixel or more would differ in far more.
    EXPECT_LE(shapetest::differingPixels(image, expected, 40),
              shapetest::nonWhitePixels(image) / 5);
}

// A text placed with one click has no size of its own: every later text, typed or a live value,
// sets the box, its bounds and what a paint shows, also after a save and a reload.
TEST_F(TextTest, ABoxWithoutASizeFollowsEveryLaterText) {
    const QFontMetricsF metrics(textFont());
    entitytest::Scene scene;
    TextHooks text;
    text.set("text", Variable("1"));
    // Paints the short text first, so that a box remembered from this paint would show up as too
    // narrow for the longer texts that follow.
    shapetest::paint(text, scene.view, 80, 40);

    text.set("text", Variable("Hello, world"));
    const QRectF typed = metrics.boundingRect(QStringLiteral("Hello, world"));
    EXPECT_EQ(text.boxSize(), typed.size());
    // With no angle the bounds in the container have the same size as the box, so a stale cached
    // bound would be seen here.
    EXPECT_EQ(text.boundRect().size(), typed.size());

    // "%.1f" turns 108.5 into "108.5". A live value goes through a different entry than set, so
    // its effect on the box is checked separately.
    ASSERT_TRUE(text.onDataChanged("value", Variable(108.5), kx::DateTime(), 0, "%.1f"));
    const QRectF value = metrics.boundingRect(QStringLiteral("108.5"));
    EXPECT_EQ(text.boxSize(), value.size());
    EXPECT_EQ(text.boundRect().size(), value.size());
    const QImage image = shapetest::paint(text, scene.view, 80, 40);
    // The base was never moved and is (0, 0), so the baseline starts at minus the left and top of
    // the measured rectangle.
    const QImage whole = shapetest::reference(80, 40, [&](QPainter& painter) {
        painter.setFont(textFont());
        painter.setPen(QPen());
        painter.drawText(QPointF(-value.left(), -value.top()), QStringLiteral("108.5"));
    });
    EXPECT_LE(shapetest::differingPixels(image, whole, 40), shapetest::nonWhitePixels(image) / 5);

    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(text, &saved);
    ASSERT_NE(copy, nullptr);
    auto* reloaded = dynamic_cast<DbText*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    // Saving must not write the measured size as the box's own, otherwise the reloaded text would
    // stop following its content.
    EXPECT_FALSE(reloaded->hasOwnSize());
    reloaded->set("text", Variable("108.5 kPa"));
    EXPECT_EQ(reloaded->boxSize(), metrics.boundingRect(QStringLiteral("108.5 kPa")).size());
}

namespace {

// Exits with 0 when a text in a console application reads no size and no GUI application is
// found.
[[noreturn]] void measureInAConsoleApplication() {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so all
    // three are named locals declared before it.
    int argc = 1;
    char name[] = "console";
    char* argv[] = {name, nullptr};
    // Deliberately not a QGuiApplication. Qt cannot measure text without one, so size() has to
    // notice that and leave the fonts alone.
    QCoreApplication application(argc, argv);
    TextHooks text;
    text.set("text", Variable("108.5"));
    // Starts at -1, so that the zeros checked below can only come from size() having written them.
    double width = -1;
    double height = -1;
    text.size(width, height);
    // Ends the process at once, without running destructors or exit handlers, so that nothing in
    // the teardown can change the code the parent reads.
    std::_Exit(!kx::guiApplication() && width == 0 && height == 0 ? 0 : 1);
}

}  // namespace

// A console application has no fonts to measure with: its texts' boxes stay empty instead of
// crashing the process. In a fresh child process, where no GUI application was made.
TEST(TextInAConsoleApplication, MeasuresNothing) {
    // In this style the child starts the test program afresh and runs only this test, so no GUI
    // application made by an earlier test is inherited. For the same reason this is a plain TEST:
    // the fixture's SetUp would create one.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(measureInAConsoleApplication(), ::testing::ExitedWithCode(0), "");
}

// A size of its own, stored or written, stays whatever the text; a side of 0 follows the text,
// so one side written keeps the other as shown and a width of 0 gives the width back to it.
TEST_F(TextTest, ABoxWithItsOwnSizeKeepsItAndASideOfZeroFollowsTheText) {
    const QFontMetricsF metrics(textFont());
    std::unique_ptr<kx::DbObject> object(kx::createObject("text", nullptr));
    object->set("text", Variable("1"));
    setReal(*object, "width", 10);
    setReal(*object, "height", 16);
    // Goes through a save, so that the size under test is one read from a drawing and not merely
    // one set by a caller.
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(*object);
    auto* stored = dynamic_cast<DbText*>(copy.get());
    ASSERT_NE(stored, nullptr);
    // "108.5" needs more than 10 pixels at this font size, so a box that still followed its text
    // would have to change here.
    ASSERT_TRUE(stored->onDataChanged("value", Variable(108.5), kx::DateTime(), 0, "%.1f"));
    EXPECT_TRUE(stored->hasOwnSize());
    EXPECT_EQ(stored->boxSize(), QSizeF(10, 16));

    TextHooks text;
    text.set("text", Variable("Hello"));
    const QRectF r = metrics.boundingRect(QStringLiteral("Hello"));
    setReal(text, "width", 80);
    // Only the width was written, so the height is still measured: 80 by the height of the text.
    EXPECT_EQ(text.boxSize(), QSizeF(80, r.height()));
    text.set("text", Variable("Hello, world"));
    // The font has not changed and the measured height covers at least the font's line height, so
    // the longer text is as tall as "Hello" and the earlier r still gives the expected height.
    EXPECT_EQ(text.boxSize(), QSizeF(80, r.height()));

    // The height was never written, so with the width back at 0 neither side is the box's own and
    // hasOwnSize() turns false.
    setReal(text, "width", 0);
    EXPECT_FALSE(text.hasOwnSize());
    EXPECT_EQ(text.boxSize(), metrics.boundingRect(QStringLiteral("Hello, world")).size());

    // The mirror case: the height is its own and the width follows the text.
    TextHooks taller;
    taller.set("text", Variable("Hello"));
    setReal(taller, "height", 30);
    EXPECT_EQ(taller.boxSize(), QSizeF(r.width(), 30));
}

namespace {

// Where the box's left edge, centre or right edge (share 0, 0.5 or 1 of its width) meets the
// line of its base, in the container.
QPointF alignedEdge(const DbText& text, double share) {
    return text.matrix().map(QPointF(text.boxSize().width() * share, 0));
}

}  // namespace

// A box without a width of its own keeps its left edge, centre or right edge, as aligned, where
// it was shown while its text grows or shrinks, typed, a live value or in another font, turned
// or not; the first text given back puts the base back where it was. A box of its own width
// stays where it is.
TEST_F(TextTest, ABoxWithoutAWidthKeepsItsAlignedEdgeAsItsTextChanges) {
    // One alignment with the share of the width that has to stay in place while the text changes.
    struct Case {
        const char* name;
        long long alignH;
        double share;
        double angle;
        double width;  // the box's own width, 0 when it follows the text
    };
    // In the last case share is 0 although the text is aligned right: a box with its own width
    // does not move, so its left edge is the point to watch. The turned cases need the base to
    // move along the turned baseline and not just in x.
    const Case cases[] = {
        {"left", 0, 0, 0, 0},
        {"centre", 1, 0.5, 0, 0},
        {"right", 2, 1, 0, 0},
        {"centre, turned", 1, 0.5, 30, 0},
        {"right, turned", 2, 1, -45, 0},
        {"right, a width of its own", 2, 0, 0, 60},
    };
    const QFontMetricsF metrics(textFont());
    // More than twice the default size, so the box gets clearly wider and the edge moves visibly
    // unless the base is corrected.
    QFont big = textFont();
    big.setPixelSize(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entitytest::Scene scene;
        TextHooks text;
        text.set("text", Variable("12"));
        text.set("align_h", Variable(c.alignH));
        // Skipped for 0, so that those boxes follow their text from the start.
        if (c.width > 0) setReal(text, "width", c.width);
        text.setBase(QPointF(40, 20));
        text.setAngle(c.angle);
        shapetest::paint(text, scene.view, 80, 40);
        // Taken after the first paint, so these are the values as shown; every later step is
        // compared with them and not with the step before, which would let small errors add up.
        const QPointF base = text.base();
        const QPointF edge = alignedEdge(text, c.share);

        // The text grows, so the base has to give way. If "12" were 13 wide and this text 55, a
        // right aligned base at x 40 would move to -2, and the right edge would stay at 53.
        text.set("text", Variable("108.5 kPa"));
        // The box with its own width stays at 60, so only the following boxes are compared with
        // the measured text.
        if (c.width == 0) {
            EXPECT_EQ(text.boxSize().width(),
                      metrics.boundingRect(QStringLiteral("108.5 kPa")).width());
        }
        entitytest::expectNear(alignedEdge(text, c.share), edge);
        // "%.0f" shows 3.0 as "3", so this step shrinks the box, by way of a live value.
        ASSERT_TRUE(text.onDataChanged("value", Variable(3.0), kx::DateTime(), 0, "%.0f"));
        entitytest::expectNear(alignedEdge(text, c.share), edge);
        text.set("text", Variable("12"));
        // Exact, not near: going back to the first text has to give the very same base, or a value
        // that keeps changing would make the text creep across the drawing.
        EXPECT_EQ(text.base(), base);
        // A font changes the measured width without a new text, so it needs the same correction of
        // the base.
        text.set("font", Variable(big));
        entitytest::expectNear(alignedEdge(text, c.share), edge);
    }
}

// The kept edge goes with the box where it is moved; an undo of a typed text gives the text and
// the base back together and a redo both again; a text read back from a save, alignment before
// text as a drawing holds them, lies where it was shown, and a live value before its first
// paint keeps the edge where that text put it.
TEST_F(TextTest, AKeptEdgeGoesWithMovesUndoAndASave) {
    entitytest::Scene scene;
    TextHooks text;
    text.set("text", Variable("12"));
    text.set("align_h", Variable(2LL));
    // The right edge is shown here before the move, so a position remembered by this paint would
    // be out of date after the translate below.
    shapetest::paint(text, scene.view, 80, 40);
    // The kept edge must shift by the same (15, 5). If it stayed behind, the next text would pull
    // the box back to where it was before the move.
    text.translate(15, 5);
    const QPointF right = alignedEdge(text, 1);
    text.set("text", Variable("108.5"));
    entitytest::expectNear(alignedEdge(text, 1), right);

    // Taken before the object joins the action: this is the state that undo has to restore.
    const QPointF before = text.base();
    kx::Action action("修改");
    // Appended before the change, so that the action still sees the old text and base; a later
    // call would record the new ones as the old.
    ASSERT_TRUE(action.appendModifyObject(&text));
    text.set("text", Variable("1"));
    const QPointF after = text.base();
    // The text gets shorter and its right edge stays, so the base moves to the right.
    EXPECT_GT(after.x(), before.x());
    ASSERT_TRUE(action.submit(scene.model));
    ASSERT_TRUE(action.undo(scene.model));
    EXPECT_EQ(objecttest::textOf(text), "108.5");
    // Restoring the text may not correct the base a second time, so the exact old value is
    // expected.
    EXPECT_EQ(text.base(), before);
    ASSERT_TRUE(action.redo(scene.model));
    EXPECT_EQ(objecttest::textOf(text), "1");
    // Redo likewise has to bring back the recorded base and not one worked out anew from the
    // restored text.
    EXPECT_EQ(text.base(), after);

    kx::Data saved;
    std::unique_ptr<kx::DbObject> copy = shapetest::reload(text, &saved);
    auto* reloaded = dynamic_cast<DbText*>(copy.get());
    ASSERT_NE(reloaded, nullptr);
    // While loading, the text arrives when the alignment is already set. Treating that as a change
    // of text would shift the base by the full width of the text.
    EXPECT_EQ(reloaded->base(), text.base());
    EXPECT_EQ(reloaded->boxSize(), text.boxSize());
    // Measured from the copy itself, which has not been painted, so the edge has to come from the
    // loaded text alone.
    const QPointF shown = alignedEdge(*reloaded, 1);
    ASSERT_TRUE(reloaded->onDataChanged("value", Variable(1000.0), kx::DateTime(), 0, "%.1f"));
    entitytest::expectNear(alignedEdge(*reloaded, 1), shown);
    // A second change, this time typed and shorter, must still refer to the same edge and not to
    // one derived from the live value.
    reloaded->set("text", Variable("1"));
    entitytest::expectNear(alignedEdge(*reloaded, 1), shown);
}

// A first value before the first paint keeps the centre where the drawing's text put it, a
// number the text formats as a string value the data source writes into the text.
TEST_F(TextTest, AFirstValueBeforeThePaintKeepsTheCentreNumberOrString) {
    // number selects the way the value arrives; both ways must end in the same text and the same
    // centre.
    struct Case {
        const char* name;
        bool number;
    };
    const Case cases[] = {{"number", true}, {"string", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextHooks drawn;
        drawn.set("text", Variable("12"));
        drawn.set("align_h", Variable(1LL));
        drawn.setBase(QPointF(40, 20));
        // The reload yields a text that was placed but never painted, the state of a drawing that
        // has just been opened when its first value comes in.
        std::unique_ptr<kx::DbObject> copy = shapetest::reload(drawn);
        auto* text = dynamic_cast<DbText*>(copy.get());
        ASSERT_NE(text, nullptr);
        // Read before the value arrives, while the box still has the width of "12".
        const QPointF centre = alignedEdge(*text, 0.5);
        // A number passes through onDataChanged and is formatted by "%.1f" to "1000.0"; a string
        // is written straight into the property by writeDataProperty. Both must keep the centre,
        // since the box grows in either case.
        if (c.number) {
            ASSERT_TRUE(text->onDataChanged("value", Variable(1000.0), kx::DateTime(), 0, "%.1f"));
        } else {
            ASSERT_EQ(text->writeDataProperty("text", Variable("1000.0")), kx::RESULT_SUCCESS);
        }
        EXPECT_EQ(objecttest::textOf(*text), "1000.0");
        entitytest::expectNear(alignedEdge(*text, 0.5), centre);
    }
}

// The entity may clip to its own box, but has to combine that with the clip already set on the
// painter; replacing it would paint outside the area the caller asked for.
TEST_F(TextTest, PaintsOnlyInsideThePaintersClip) {
    entitytest::Scene scene;
    TextHooks text;
    text.set("text", Variable("Hello, world"));
    text.setBase(QPointF(5, 5));
    const QImage whole = shapetest::paint(text, scene.view, 100, 40);
    // Both halves must contain ink. Otherwise the checks below would pass without showing anything
    // about the clip.
    ASSERT_GT(shapetest::nonWhitePixels(whole.copy(0, 0, 40, 40)), 0);
    ASSERT_GT(shapetest::nonWhitePixels(whole.copy(40, 0, 60, 40)), 0);

    QImage clipped(100, 40, QImage::Format_ARGB32);
    clipped.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&clipped);
        // The clip runs right through the text, which starts at x 5 and reaches past x 40.
        painter.setClipRect(QRect(40, 0, 60, 40));
        text.draw(scene.view, painter);
    }
    EXPECT_EQ(shapetest::nonWhitePixels(clipped.copy(0, 0, 40, 40)), 0);
    // Compared pixel for pixel: inside the clip the text must look as if there were no clip.
    // QImage equality also needs equal formats.
    EXPECT_EQ(clipped.copy(40, 0, 60, 40), whole.copy(40, 0, 60, 40));
}

TEST_F(TextTest, FirstPaintPlacesTheTextWhereLaterPaintsDo) {
    entitytest::Scene scene;
    // The first glyph of "Hello" starts right of the origin, that of "jolly" left of it.
    const char* const texts[] = {"Hello", "jolly"};
    // Runs with and without the paint cache, since the two draw by different routes that must
    // agree. With two texts, three alignments and outline on or off this makes 24 cases.
    for (const bool cached : {true, false}) {
        for (const char* content : texts) {
            const QRectF r = QFontMetricsF(textFont()).boundingRect(QString::fromUtf8(content));
            // With a left of 0 a paint that forgot this offset would look correct, so the test
            // insists that both texts really have one.
            ASSERT_NE(r.left(), 0) << content;
            for (const long long align : {0LL, 1LL, 2LL}) {
                for (const bool outline : {false, true}) {
                    SCOPED_TRACE(testing::Message()
                                 << content << ", cached " << cached << ", align " << align
                                 << ", outline " << outline);
                    // Holds for the whole process, so it is set anew in each case and reset in
                    // TearDown.
                    kx::paintcache::setEnabled(cached);
                    // A fresh text in each case, since only a first paint can show the difference
                    // this test looks for.
                    TextHooks text;
                    text.set("text", Variable(content));
                    text.set("align_h", Variable(align));
                    text.set("outline", Variable(outline));
                    text.setBase(QPointF(5, 5));
                    // Taken before any paint: the glyph path has to be placed correctly without
                    // relying on something a paint stored.
                    const QPainterPath unpainted = text.glyphPath();
                    const QImage first = shapetest::paint(text, scene.view, 60, 30);
                    const QPointF firstOrigin = text.textOrigin();
                    const QImage second = shapetest::paint(text, scene.view, 60, 30);
                    EXPECT_GT(shapetest::nonWhitePixels(first), 10);
                    // No tolerance here, because the two paints of an unchanged text must be
                    // identical.
                    EXPECT_TRUE(first == second)
                        << shapetest::differingPixels(first, second, 0) << " pixels differ";
                    entitytest::expectNear(text.textOrigin(), firstOrigin);
                    // Outlines of one font move by a 64th of a pixel with what the font
                    // engine drew before; a misplaced text is a pixel or more off.
                    entitytest::expectNear(text.glyphPath(), unpainted, 1.0 / 16);
                }
            }
        }
    }
}

// The box is exactly as large as the measured text, so clipping to it cuts glyphs off as soon as
// the origin ignores the left offset.
TEST_F(TextTest, ABoxOfTheTextsSizeHoldsAllOfItsGlyphs) {
    entitytest::Scene scene;
    QFont big;
    big.setPixelSize(40);
    // Glyphs starting right of the origin ("Hello") and left of it ("jolly").
    for (const char* content : {"Hello", "jolly"}) {
        const QString shown = QString::fromUtf8(content);
        const QRectF r = QFontMetricsF(big).boundingRect(shown);
        // Fatal if the font has no such offset, since the cut this test guards against could not
        // occur then.
        ASSERT_NE(r.left(), 0) << content;
        for (const long long align : {0LL, 1LL, 2LL}) {
            // The box the first paint sizes, and a wider one set by hand.
            for (const double width : {0.0, r.width() + 30}) {
                SCOPED_TRACE(testing::Message()
                             << content << ", align " << align << ", width " << width);
                TextHooks text;
                text.set("font", Variable(big));
                text.set("text", Variable(content));
                // A width of 0 leaves both sides unset, so the box follows the text; otherwise
                // both are written, which makes the size the box's own.
                if (width > 0) {
                    setReal(text, "width", width);
                    setReal(text, "height", r.height());
                }
                text.set("align_h", Variable(align));
                text.setBase(QPointF(10, 10));
                const QImage image = shapetest::paint(text, scene.view, 200, 70);
                // There is no angle, so the origin in the box can simply be added to the base.
                const QPointF at = QPointF(10, 10) + text.textOrigin();
                // The reference has no clip around the box, so any glyph part cut away by the
                // entity appears as a difference.
                const QImage unclipped = shapetest::reference(200, 70, [&](QPainter& painter) {
                    painter.setFont(big);
                    painter.setPen(QPen());
                    painter.drawText(at, shown);
                });
                EXPECT_GT(shapetest::nonWhitePixels(image), 100);
                // Much stricter than the fifth allowed elsewhere: a thin strip cut off one glyph
                // is only a few pixels, so no more than 2 may differ.
                EXPECT_LE(shapetest::differingPixels(image, unclipped, 40), 2);
            }
        }
    }
}

TEST_F(TextTest, AlignmentPlacesTheOriginInTheBox) {
    entitytest::Scene scene;
    const QRectF r = QFontMetricsF(textFont()).boundingRect(QStringLiteral("Ab"));
    struct Row {
        long long h, v;
        double x, y;
    };
    const double w = 100, ht = 40;
    // The left and top of the measured rectangle are taken off in each row. With a text 15 wide
    // and a left of 1, the x for 0, 1 and 2 is -1, 41.5 and 84. The last row shows that values
    // outside 0 to 2 are treated as centred in both directions.
    const Row rows[] = {
        {0, 0, -r.left(), -r.top()},
        {1, 1, (w - r.width()) * 0.5 - r.left(), (ht - r.height()) * 0.5 - r.top()},
        {2, 2, w - r.width() - r.left(), ht - r.height() - r.top()},
        {7, 9, (w - r.width()) * 0.5 - r.left(), (ht - r.height()) * 0.5 - r.top()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.h << "," << row.v);
        TextHooks text;
        text.set("text", Variable("Ab"));
        // Both sides are set, so the box is larger than the text and leaves room for the
        // alignments to differ.
        setReal(text, "width", w);
        setReal(text, "height", ht);
        text.set("align_h", Variable(row.h));
        text.set("align_v", Variable(row.v));
        shapetest::paint(text, scene.view, 120, 50);
        entitytest::expectNear(text.textOrigin(), QPointF(row.x, row.y));
    }

    // Right alignment in a box narrower than the text starts left of 0; the rest is clipped.
    TextHooks narrow;
    // About 18 characters in a box 10 wide: the right end of the text meets the right side and the
    // start lies far to the left of it.
    narrow.set("text", Variable("A rather long text"));
    setReal(narrow, "width", 10);
    setReal(narrow, "height", 20);
    narrow.set("align_h", Variable(2LL));
    narrow.setBase(QPointF(20, 0));
    const QImage image = shapetest::paint(narrow, scene.view, 60, 30);
    // The origin is not held at 0, because the end of the text is what right alignment has to
    // show.
    EXPECT_LT(narrow.textOrigin().x(), 0);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 60; ++x) {
            // The box covers x 20 to 30 in the image. Column 30 is let through as the edge of the
            // clip; all others outside must stay white.
            if (x < 20 || x > 30) {
                // Fatal, so that a broken clip reports one pixel and not hundreds.
                ASSERT_EQ(image.pixelColor(x, y), QColor(Qt::white)) << x;
            }
        }
    }
}

TEST_F(TextTest, OutlineModeStrokesTheGlyphs) {
    entitytest::Scene scene;
    TextHooks text;
    QFont big;
    // Large enough for the stroke to leave the inside of the letter's line visibly empty, which is
    // what sets it apart from the filled glyph.
    big.setPixelSize(40);
    text.set("font", Variable(big));
    text.set("text", Variable("O"));
    text.set("pen", Variable(kx::KxPen(QPen(Qt::red, 1))));
    const QImage filled = shapetest::paint(text, scene.view, 60, 60);
    // The same object is painted before and after the switch, so an image kept from the filled
    // paint must not be shown again.
    text.set("outline", Variable(true));
    const QImage stroked = shapetest::paint(text, scene.view, 60, 60);
    EXPECT_GT(shapetest::nonWhitePixels(stroked), 10);
    EXPECT_GT(shapetest::differingPixels(filled, stroked), 10);
}

// ---- live values

TEST_F(TextTest, LiveValuesUseOnlyNumericFormatsAndSwitchesReadAsTheirEvents) {
    struct Row {
        const char* format;
        const char* expected;
    };
    // Formats with exactly one floating point conversion are used; the rest fall back to two
    // decimals, "3.14". Passing %s, %n or %*f on to a printf call with a single double would be
    // undefined behaviour. "%+08.3f" pads to 8 characters, "+003.142", and "%%" becomes one
    // percent sign.
    const Row rows[] = {
        {"%.1f", "3.1"},        {"", "3.14"},
        {"%.1f℃", "3.1℃"},      {"T=%+08.3f%%", "T=+003.142%"},
        {"%e", "3.141590e+00"}, {"%lf", "3.141590"},
        {"%s", "3.14"},         {"%d", "3.14"},
        {"%n", "3.14"},         {"%.1f %.1f", "3.14"},
        {"%999.1f", "3.14"},    {"%*f", "3.14"},
        {"100%", "3.14"},       {"no conversion", "3.14"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        TextHooks text;
        // The value is accepted even when its format is not: a bad format changes how the number
        // looks and does not reject it.
        EXPECT_TRUE(text.onDataChanged("value", Variable(3.14159), kx::DateTime(), 0, row.format));
        EXPECT_EQ(objecttest::textOf(text), row.expected);
    }

    // A switch reads as its alarm events do unless a number format asks for its number.
    const struct {
        bool on;
        const char* format;
        const char* expected;
    } switches[] = {
        {true, "", "开"},    {false, "", "关"},      {false, "%s", "关"},
        {true, "%.0f", "1"}, {false, "%.1f", "0.0"},
    };
    for (const auto& row : switches) {
        SCOPED_TRACE(row.format);
        TextHooks text;
        EXPECT_TRUE(text.onDataChanged("value", Variable(row.on), kx::DateTime(), 0, row.format));
        EXPECT_EQ(objecttest::textOf(text), row.expected);
    }

    // A value that is not numeric is handed back; the text stays.
    TextHooks text;
    // Starts with a text of its own, so that a value wrongly turned into an empty text would be
    // noticed.
    text.set("text", Variable("old"));
    EXPECT_FALSE(
        text.onDataChanged("value", Variable(QPointF(1, 1)), kx::DateTime(), 0, std::string()));
    EXPECT_EQ(objecttest::textOf(text), "old");
    // A text takes single values only, so an empty query result is also answered with false.
    EXPECT_FALSE(text.onDataQuery(kx::Data()));
}

// A designer's simulated values shown in a text in design mode leave it its own text when
// they end, so a saved drawing keeps it.
TEST_F(TextTest, ADesignersShownValuesLeaveTheTextItsOwnWhenTheyEnd) {
    // Holds back deferred work until run() is called, so the test decides when a value gets
    // delivered.
    sourcetest::ManualRunlater runlater;
    sourcetest::RecordingSource source("plant");
    source.withField("temperature");
    // The manager is given the address of a local object, so it has to let go of it before this
    // function ends; Reset below sees to that.
    ASSERT_TRUE(kx::registerDataSource("plant", &source));
    // Undoes the process-wide state, also after a failed ASSERT. It is declared after source and
    // therefore destroyed before it, so the manager is cleared while the source still exists.
    struct Reset {
        ~Reset() {
            kx::endDesignData();
            kx::dataSourceManager()->clear();
            kx::setRunMode(false);
        }
    } reset;
    TextHooks text;
    text.set("text", Variable("--"));
    // Design mode with design data switched on has to be in place before the subscription, as it
    // is for a designer working on a drawing.
    kx::setRunMode(false);
    kx::setDesignData(true);
    ASSERT_TRUE(kx::subscribeData("plant", "temperature", &text, "", "%.1f"));
    kx::setData("plant", "temperature", Variable(24.5), 0, 0);
    // Delivery is deferred: the value set above is expected in the text only once this has run.
    runlater.run();
    EXPECT_EQ(objecttest::textOf(text), "24.5");

    kx::endDesignData();
    // The simulated "24.5" must not remain as the text's own content, or the next save would write
    // it into the drawing.
    EXPECT_EQ(objecttest::textOf(text), "--");
}

// ---- size, grow mark, grips

TEST_F(TextTest, FontChangeAfterAnEditGrowsTheBoxOnlyOnce) {
    TextHooks text;
    text.set("text", Variable("Grow me"));
    // Far too small for the text, so any growth is easy to see.
    setReal(text, "width", 5);
    setReal(text, "height", 5);
    QFont big;
    big.setPixelSize(30);
    const QRectF r = QFontMetricsF(big).boundingRect(QStringLiteral("Grow me"));

    text.set("font", Variable(big));
    // Without a preceding edit the font leaves a box with its own size alone, even though the text
    // no longer fits.
    EXPECT_EQ(text.boxSize(), QSizeF(5, 5));

    // Reports a finished edit, which sets the mark; the next change of font is then allowed to
    // enlarge the box.
    EXPECT_TRUE(text.onEvent(kx::EntityEventChanged, QPointF()));
    // The font equals the one already set, so a setter that returned early for an unchanged value
    // would miss the growth.
    text.set("font", Variable(big));
    EXPECT_NEAR(text.boxSize().width(), r.width(), 1e-9);
    EXPECT_NEAR(text.boxSize().height(), r.height(), 1e-9);

    // Never shrinks; the mark is gone after one use.
    QFont small;
    small.setPixelSize(8);
    // The mark is set again, so only the rule against shrinking keeps the box at its size when the
    // font drops to 8 pixels.
    text.onEvent(kx::EntityEventChanged, QPointF());
    text.set("font", Variable(small));
    EXPECT_NEAR(text.boxSize().width(), r.width(), 1e-9);

    // A side of 0 is refused here, while the width property accepts 0 as a request to follow the
    // text.
    EXPECT_FALSE(text.resize(0, 10));
    EXPECT_TRUE(text.resize(30, 10));
    double w = 0, h = 0;
    EXPECT_TRUE(text.size(w, h));
    EXPECT_EQ(QSizeF(w, h), QSizeF(30, 10));
}

TEST_F(TextTest, SizeGripsOnlyInTheGripEditor) {
    entitytest::Scene scene;
    TextHooks text;
    text.set("text", Variable("x"));
    text.resize(40, 20);
    {
        // The inner scope keeps this grip object apart from the one filled under the other editor.
        entitytest::useEditor(scene.view, "SelectEditor");
        kx::EntityGrip grip(scene.view, &text);
        // Without the grip editor no grips are added, and a drag sent anyway must be turned down,
        // as checked below.
        EXPECT_EQ(text.onGetGripPoints(grip), 0);
        QPointF p(50, 0);
        EXPECT_FALSE(text.onSetGripPoints(grip, 0, p, kx::GripDragMove));
    }
    entitytest::useEditor(scene.view, "GripEditor");
    kx::EntityGrip grip(scene.view, &text);
    EXPECT_EQ(text.onGetGripPoints(grip), 2);
    ASSERT_EQ(grip.count(), 2);
    // Grip 0 sits on the right side and sets the width; grip 1 sits on the bottom side and sets
    // the height.
    entitytest::expectNear(grip.at(0)->point(), QPointF(40, 5));
    entitytest::expectNear(grip.at(1)->point(), QPointF(10, 20));

    // Grip 0 looks at x only. An x of 40 is the present width, so nothing changes and the answer
    // is false although y has moved.
    QPointF same(40, 3);
    EXPECT_FALSE(text.onSetGripPoints(grip, 0, same, kx::GripDragMove));
    QPointF wider(55, 3);
    EXPECT_TRUE(text.onSetGripPoints(grip, 0, wider, kx::GripDragMove));
    // Grip 1 looks at y only: the height becomes 33 and the x of 1 does not touch the width of 55.
    QPointF taller(1, 33);
    EXPECT_TRUE(text.onSetGripPoints(grip, 1, taller, kx::GripDragMove));
    EXPECT_EQ(text.boxSize(), QSizeF(55, 33));

    // The width grip of a box that follows its text keeps the height shown.
    TextHooks following;
    following.set("text", Variable("x"));
    kx::EntityGrip followingGrip(scene.view, &following);
    ASSERT_EQ(following.onGetGripPoints(followingGrip), 2);
    QPointF wide(60, 0);
    // Only the width becomes the box's own. Its height stays unset and is still measured from the
    // text.
    EXPECT_TRUE(following.onSetGripPoints(followingGrip, 0, wide, kx::GripDragMove));
    const QRectF x = QFontMetricsF(textFont()).boundingRect(QStringLiteral("x"));
    EXPECT_EQ(following.boxSize(), QSizeF(60, x.height()));
}

TEST_F(TextTest, HitTestsAndAnchorSlotsFollowTheBox) {
    entitytest::Scene scene;
    TextHooks text;
    text.resize(40, 20);
    // Even an empty text answers on its box.
    EXPECT_TRUE(text.onHintTest(scene.view, QPointF(40, 20), 0, false));
    // Just half a pixel outside the right side, and already a miss; the point in the line before
    // lies exactly on the corner and still counts.
    EXPECT_FALSE(text.onHintTest(scene.view, QPointF(40.5, 10), 5, false));
    // The triangle covers only a small part of the corner at the base, so touching the box is
    // enough and enclosing it is not needed.
    EXPECT_TRUE(text.onSelectByPolygon(
        scene.view, entitytest::poly({QPointF(-5, -5), QPointF(5, -5), QPointF(5, 5)})));

    text.setBase(QPointF(100, 50));
    // A quarter turn swaps the sides: the box of 40 by 20 becomes 20 wide and 40 tall in the
    // container, so slots computed without the matrix would be clearly wrong.
    text.setAngle(90);
    const QMatrix m = text.matrix();
    // The slots are the middles of the top, left, bottom and right sides, in this order and in the
    // box's own coordinates.
    const QPointF expected[] = {QPointF(20, 0), QPointF(0, 10), QPointF(20, 20), QPointF(40, 10)};
    for (int slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        QPointF point;
        bool horizontal = false;
        QRectF rect;
        ASSERT_TRUE(text.anchorSlotAt(slot, point, horizontal, &rect));
        entitytest::expectNear(point, m.map(expected[slot]));
        // The flag belongs to the slot and is not turned with the box: the left and right slots
        // stay horizontal at 90 degrees.
        EXPECT_EQ(horizontal, slot == 1 || slot == 3);
        EXPECT_EQ(rect, m.map(QPolygonF(QRectF(0, 0, 40, 20))).boundingRect());
    }
    QPointF untouched(7, 7);
    bool flag = true;
    // One past the last slot: the call returns false and leaves the point as it was. The rectangle
    // is optional, so nullptr is allowed.
    EXPECT_FALSE(text.anchorSlotAt(4, untouched, flag, nullptr));
    EXPECT_EQ(untouched, QPointF(7, 7));
    EXPECT_EQ(text.anchorSlotCount(), 4);
}

TEST_F(TextTest, GlyphPathClipsAndIsMappedToTheParent) {
    entitytest::Scene scene;
    TextHooks text;
    QFont big;
    big.setPixelSize(40);
    text.set("font", Variable(big));
    text.set("text", Variable("I"));
    text.setBase(QPointF(10, 10));
    // The first paint sizes the box; the second places the text as every later one does.
    shapetest::paint(text, scene.view, 10, 10);
    shapetest::paint(text, scene.view, 10, 10);

    // Built independently from the painted origin, in the box's own coordinates; moving it by the
    // base must give what onGetPainterPath returns.
    QPainterPath own;
    own.addText(text.textOrigin(), big, QStringLiteral("I"));
    QPainterPath path;
    ASSERT_TRUE(text.onGetPainterPath(path));
    const QRectF mapped = path.boundingRect(), moved = own.translated(10, 10).boundingRect();
    entitytest::expectNear(mapped.topLeft(), moved.topLeft());
    entitytest::expectNear(mapped.bottomRight(), moved.bottomRight());

    // Painting through the clip fills only the glyph.
    QImage image(80, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Sets the glyphs as the painter's clip, so the fill of the whole sheet that follows may only
    // reach the letter.
    text.onClipChildren(scene.view, painter);
    painter.fillRect(QRect(0, 0, 80, 80), Qt::red);
    // Ends painting before the pixels are read below.
    painter.end();
    const QRectF glyph = path.boundingRect();
    int red = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 80; ++x) {
            // White also has a red part of 255, so green tells the two apart. A half covered edge
            // pixel has a green of about 127 and counts as filled.
            if (image.pixelColor(x, y).red() == 255 && image.pixelColor(x, y).green() < 200) {
                ++red;
                // One pixel of slack on each side allows for partly covered pixels at the rim of
                // the glyph.
                ASSERT_TRUE(glyph.adjusted(-1, -1, 1, 1).contains(QPointF(x, y))) << x << "," << y;
            }
        }
    }
    // Without this the loop would also pass if the clip had shut out everything.
    EXPECT_GT(red, 10);
}

TEST_F(TextTest, CopyTakesTheValuesNotTheAttributes) {
    TextHooks a;
    TextHooks b;
    b.set("text", Variable("copy me"));
    b.set("pen", Variable(kx::KxPen(QPen(Qt::green, 2))));
    b.resize(30, 12);
    b.setBase(QPointF(4, 5));
    // The assignment takes over the text, pen, size and base of the other object, all checked
    // below.
    a = b;
    // Changes the source after the copy. If the two shared their pen, a would now read blue.
    b.set("pen", Variable(kx::KxPen(QPen(Qt::blue, 3))));
    Variable pen;
    a.get("pen", pen);
    kx::KxPen read;
    ASSERT_TRUE(pen.get(read));
    EXPECT_EQ(read.pen().color(), QColor(Qt::green));
    EXPECT_EQ(objecttest::textOf(a), "copy me");
    EXPECT_EQ(a.boxSize(), QSizeF(30, 12));
    EXPECT_EQ(a.base(), QPointF(4, 5));
}

TEST_F(TextTest, ImportPlacesTheTopAtThePoint) {
    TextHooks text;
    // Gives the text a size of its own first, so the test shows that an import drops it and lets
    // the box follow the new text.
    text.resize(50, 50);
    QFont font;
    font.setPixelSize(20);
    text.importFrom(QPen(Qt::red), font, QPointF(10, 30), QStringLiteral("Svg"));
    const QRectF r = QFontMetricsF(font).boundingRect(QStringLiteral("Svg"));
    EXPECT_FALSE(text.hasOwnSize());
    EXPECT_EQ(text.boxSize(), r.size());
    entitytest::expectNear(text.base(), QPointF(10, 30 - r.top()));
    EXPECT_EQ(objecttest::textOf(text), "Svg");
}

// ---- context menu

TEST_F(TextTest, NoMenuForAnEmptyTextOrOnAGrip) {
    shapetest::Drawing drawing;
    // Stands in for the user at the menu and counts in shown how often one was opened.
    shapetest::MenuDriver driver;
    DbText* text = drawing.add<DbText>("text");
    ASSERT_NE(text, nullptr);
    kx::ContextMenu menu(drawing.scene.view, QPoint());
    std::string command;
    // The grip index -1 means that no grip was clicked, so here it is the empty text alone that
    // prevents the menu.
    EXPECT_FALSE(text->onContextMenu(drawing.scene.view, menu, QPointF(), -1, command));
    text->set("text", Variable("x"));
    // The text is no longer empty; now the grip index 0 is the reason for refusing.
    EXPECT_FALSE(text->onContextMenu(drawing.scene.view, menu, QPointF(), 0, command));
    // Returning false is not enough: the refusal has to come before a menu is opened.
    EXPECT_EQ(driver.shown, 0);
}

TEST_F(TextTest, MakeCurveAddsOneCurveAsOneUndoStep) {
    shapetest::Drawing drawing;
    shapetest::MenuDriver driver;
    DbText* text = drawing.add<DbText>("text");
    ASSERT_NE(text, nullptr);
    QFont big;
    big.setPixelSize(30);
    text->set("font", Variable(big));
    text->set("text", Variable("Hi"));
    text->set("pen", Variable(kx::KxPen(QPen(Qt::darkGreen))));
    text->setBase(QPointF(20, 30));
    text->setAngle(30);
    // The count before the command is also the index at which an appended curve will be found.
    const int before = drawing.scene.model.block().count();

    // The driver finds the entry by its label, so renaming the menu entry also means changing this
    // string.
    driver.pick = QStringLiteral("生成曲线实体");
    kx::ContextMenu menu(drawing.scene.view, QPoint());
    std::string command;
    EXPECT_TRUE(text->onContextMenu(drawing.scene.view, menu, QPointF(), -1, command));
    EXPECT_EQ(driver.shown, 1);
    ASSERT_EQ(drawing.scene.model.block().count(), before + 1);
    auto* curve = dynamic_cast<kx::DbCurve*>(drawing.scene.model.block().at(before));
    ASSERT_NE(curve, nullptr);
    // The path includes the base and the turn of 30 degrees, so the curve has to lie exactly over
    // the text in the container.
    const QPainterPath expected = text->glyphPath();
    EXPECT_EQ(curve->path().elementCount(), expected.elementCount());
    const QRectF a = curve->path().boundingRect(), b = expected.boundingRect();
    EXPECT_NEAR(a.left(), b.left(), 1e-6);
    EXPECT_NEAR(a.top(), b.top(), 1e-6);
    EXPECT_NEAR(a.width(), b.width(), 1e-6);
    // The glyphs are filled with the colour of the text's pen, so this colour has to become the
    // curve's brush for it to look the same.
    EXPECT_EQ(curve->brush().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(curve->brush().style(), Qt::SolidPattern);
    // Exactly one entry, so a single undo takes back the whole command.
    EXPECT_EQ(drawing.undoNames(), std::vector<std::string>{"文字转曲线"});

    // The text stays; undo takes the curve away again.
    EXPECT_EQ(objecttest::textOf(*text), "Hi");
    EXPECT_TRUE(drawing.scene.model.undo());
    EXPECT_EQ(drawing.scene.model.block().count(), before);
}

TEST_F(TextTest, AViewClosedWhileTheMenuIsOpenMakesNoCurve) {
    shapetest::Drawing drawing;
    shapetest::MenuDriver driver;
    DbText* text = drawing.add<DbText>("text");
    ASSERT_NE(text, nullptr);
    text->set("text", Variable("Hi"));
    // A view of its own on the same model, held on the heap so that the hook can destroy it while
    // the model lives on.
    auto view = std::make_unique<kx::View>(drawing.scene.model, nullptr);
    // Kept because view is empty after the hook has run; the pointer serves only to make the calls
    // that come before that.
    kx::View* shownIn = view.get();
    // Runs in place of showing the menu. It first closes the view and then still picks the curve
    // entry, as when a drawing is closed under an open menu.
    kx::ContextMenu::setExecHook([&view](QMenu& menu, const QPoint&) -> QAction* {
        view.reset();
        for (QAction* action : menu.actions())
            if (action->text() == QStringLiteral("生成曲线实体")) {
                action->trigger();
                return action;
            }
        return nullptr;
    });
    const int before = drawing.scene.model.block().count();
    kx::ContextMenu menu(*shownIn, QPoint());
    std::string command;
    // When the menu returns, the view passed in is gone. The method must notice this before using
    // the view again, and report that nothing was done.
    EXPECT_FALSE(text->onContextMenu(*shownIn, menu, QPointF(), -1, command));
    // Proves that the hook really ran and closed the view, so the result above was not a refusal
    // before the menu opened.
    EXPECT_EQ(view, nullptr);
    EXPECT_EQ(drawing.scene.model.block().count(), before);
    // No undo step may be left either, not even an empty one.
    EXPECT_TRUE(drawing.undoNames().empty());
}

}  // namespace
